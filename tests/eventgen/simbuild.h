// Writes the simulator of a network with the back end, compiles it with
// gcc as the driver would, and runs it on vector text.
#pragma once

#include <string>

#include "model/records.h"
#include "support/run.h"

struct BuiltSim {
    BuiltSim() = default;
    BuiltSim(BuiltSim&& other) noexcept;
    BuiltSim(const BuiltSim&) = delete;
    ~BuiltSim();  // removes dir

    std::string dir;
    std::string c_text;
    std::string program;  // empty when gcc failed
    std::string compile_errors;

    RunResult run(const std::string& vectors) const { return run_program({program}, vectors, dir); }
};

// The C text that makec and genmain write for the network.
std::string generate_c(network* nw);
BuiltSim build_sim(network* nw);
