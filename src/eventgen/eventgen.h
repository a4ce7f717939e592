// cktevent back end: the event-driven threaded-code simulator.
#pragma once

#include <cstdio>
#include <vector>

#include "model/code_options.h"
#include "model/records.h"

namespace eventgen {
// Highest gate level of the network levelize last ran on; 0 without gates.
extern int maximum_level;

// Gives every gate a level and sorts the gate array by it; a gate that can
// never be evaluated stops the run ("No code generated", exit 100).
void levelize(network* nw);
// Sort order of levelize: -1, 0 or 1 as a's level is lower, equal, higher.
int compare_levels(gate* const* a, gate* const* b);
// The gates in that order, gates of one level in their list order.
void sort_by_level(std::vector<gate*>& gates);
// Initial value of every net for the all-zero input vector; a gate type the
// simulator cannot handle stops the run (exit 100).
void set_initial_values(network* nw);

// Levelization, initial values and the threaded code of the top network.
void write_simulator(network* top, std::FILE* out, const CodeOptions& options = {});
// "#define name {0,0,...};" with count zeros.
void write_zero_vector_macro(int count, const char* name, std::FILE* out);
// The standard main program: reads vectors, runs the threaded code, prints.
void write_main_program(network* top, std::FILE* out, const CodeOptions& options = {});
// Option -O's main program: the standard one's behaviour and text, with
// the fast vector reader and printer.
void write_fast_main_program(network* top, std::FILE* out, const CodeOptions& options = {});
// The statements that splice input i's shadow block into level list 0
// when its value changed.
void write_input_splice(std::FILE* out, int i, const net* n);
// The waveform dump's tables and functions (written by write_main_program).
void write_waveform_support(network* top, std::FILE* out);
}  // namespace eventgen
