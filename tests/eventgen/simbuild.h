// Writes the simulator of a network with the back end, compiles it with
// gcc as the driver would, and runs it on vector text.
#pragma once

#include <string>

#include "model/records.h"
#include "support/csim.h"

// The C text that makec and genmain write for the network.
std::string generate_c(network* nw);
BuiltSim build_sim(network* nw);
