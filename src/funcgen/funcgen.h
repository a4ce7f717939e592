// cktfunc back end: the functional simulator.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace funcgen {
// Declarations and the network function of the top network.
void makec(network* top, std::FILE* out);
// The standard main program.
void genmain(network* top, std::FILE* out);
// The waveform dump's tables and functions (written by genmain).
void write_waveform_support(network* top, std::FILE* out);
// Option -O: the bit-parallel simulator (complete, main included) where
// the circuit allows it, else makec; then, after the latter, the fast main
// program.
void fast_makec(network* top, std::FILE* out);
void fast_genmain(network* top, std::FILE* out);
// Option -F: the fault simulator of the top network, main program included.
void fault_makec(network* top, std::FILE* out);
}  // namespace funcgen
