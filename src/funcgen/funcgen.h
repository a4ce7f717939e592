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
}  // namespace funcgen
