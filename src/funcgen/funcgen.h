// cktfunc back end: the functional simulator.
#pragma once

#include <cstdio>

#include "model/code_options.h"
#include "model/records.h"

namespace funcgen {
// Declarations and the network function of the top network.
void write_simulator(network* top, std::FILE* out, const CodeOptions& options = {});
// The standard main program.
void write_main_program(network* top, std::FILE* out, const CodeOptions& options = {});
// The waveform dump's tables and functions (written by write_main_program).
void write_waveform_support(network* top, std::FILE* out);
// Option -O: the bit-parallel simulator (complete, main included) where
// the circuit allows it, else write_simulator; then, after the latter, the fast main
// program.
void write_fast_simulator(network* top, std::FILE* out, const CodeOptions& options = {});
void write_fast_main_program(network* top, std::FILE* out, const CodeOptions& options = {});
// Option -F: the fault simulator of the top network, main program included.
void write_fault_simulator(network* top, std::FILE* out, const CodeOptions& options = {});
}  // namespace funcgen
