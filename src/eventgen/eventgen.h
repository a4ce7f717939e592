// cktevent back end: the event-driven threaded-code simulator.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace eventgen {
// Levelization, initial values and the threaded code of the top network.
void makec(network* top, std::FILE* out);
// The standard main program.
void genmain(network* top, std::FILE* out);
}  // namespace eventgen
