// Writes the simulator of a network with the back end, compiles it with
// gcc as the driver would, and runs it on vector text.
#pragma once

#include <string>
#include <vector>

#include "model/code_options.h"
#include "model/records.h"
#include "support/csim.h"

// The C text that write_simulator and write_main_program write for the
// network, with the flags -p, -r and -c given.
std::string generate_c(network* nw, const CodeOptions& options = {});
// Compiled with the given compiler command (gcc as cktevent runs it by
// default).
BuiltSim build_sim(network* nw, const std::vector<std::string>& compiler = {"gcc"}, const CodeOptions& options = {});
