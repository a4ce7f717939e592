// A generated simulator's C text compiled with the host compiler in a
// private directory (removed with the object), ready to run on vectors.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

struct BuiltSim {
    TempDir dir;
    std::string c_text;
    std::string program;  // empty when the compiler failed
    RunResult compile;    // the compiler run

    RunResult run(const std::string& vectors) const { return run_program({program}, vectors, dir.path()); }
};

// Writes `c_text` as sim.c and compiles it with `compiler` (the command and
// its options) into sim, linking the `libraries` after the source.
BuiltSim compile_c(const std::string& c_text, const std::vector<std::string>& compiler = {"gcc"},
                   const std::vector<std::string>& libraries = {});
