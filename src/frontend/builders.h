// Statement builders called by the grammar actions. None takes arguments:
// they read the scanner's idval, the text buffers and the staging lists of
// model/globals.h, and build records.
#pragma once

#include <string_view>

// Compilation and circuit start, names, ports, constants, wires.
void begin_description();
void start_plain_circuit();
void start_circuit_with_names();
void start_circuit_with_attributes();
void start_circuit_with_names_and_attributes();
void start_unparsed_circuit();  // a header line that failed to parse: start an unnamed circuit
void add_circuit_names();
void declare_inputs();
void declare_outputs();
void declare_ioputs();
void declare_zeros();
void declare_ones();
void keep_wire_name();
void add_wire_attributes();
void start_id_list();
void extend_id_list();

// Labels, gate statements and attributes.
void start_label_list();
void extend_label_list();
void keep_gate_type();
void keep_attribute_name();
void append_value_attribute();
void append_list_attribute();
void start_attributes_with_value();
void start_attributes_with_list();
void add_gate_statement_with_attributes();
void add_gate_statement();

// Fault statements.
void keep_fault_gate();
void keep_fault_pin();
void keep_fault_kind();
void keep_fault_text();
void add_fault_statement();
void add_fault_statement_with_text();

// ROM and PLA word statements.
void add_rom_word();
void add_pla_word();

// Gate pin name lists (network construction).
void take_single_input();
void take_input_list();
void take_single_output();
void take_output_list();
// End of a circuit.
void end_circuit();

// 1 when every character is a decimal digit (the empty text too).
int numeric(std::string_view text);
// Next free generated circuit name ("_N" and six digits).
std::string next_circuit_name();
// Next free generated gate name ("_G" and six digits).
std::string next_gate_name();
