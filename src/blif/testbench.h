// An Icarus Verilog test bench for the Verilog module of a BLIF model (the
// module named like the model, with ports named like its signals), reading
// the vector text the generated simulators read and printing what they print.
#pragma once

#include <ostream>
#include <string>

#include "blif/design.h"

namespace blif {

// The bench instantiates `module`. Vectors are lines of one hexadecimal field per input, fields separated by
// blanks; comment lines are not read. Throws Error for a model with latches
// (the bench drives no clock).
void write_icarus_bench(std::ostream& out, const Model& model, const std::string& module);

// For Verilator: a module `dut` with one input bus `in` and one output bus
// `out` (bit k is the model's k-th input or output) around `module`, and a
// C++ main for the Verilated `dut` that reads vectors with
// bench/compare/vector_reader.h and prints the simulators' output lines.
void write_verilator_wrapper(std::ostream& out, const Model& model, const std::string& module);
void write_verilator_main(std::ostream& out, const Model& model, const std::string& module);

}  // namespace blif
