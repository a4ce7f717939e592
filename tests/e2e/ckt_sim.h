// cktfunc run as a user runs it, for end-to-end tests: a description in a
// private directory, the compiled simulator run on input vectors.
#pragma once

#include <string>

#include "support/run.h"

struct CktRun {
    RunResult compile;    // cktfunc itself
    RunResult simulator;  // the simulator on the vectors (status -1 when not built)
};

// Writes `description` as sim.ckt in `dir`, compiles it and runs ./sim.
CktRun run_description(const std::string& dir, const std::string& description, const std::string& vectors);

// `v` as `digits` lower-case hexadecimal digits.
std::string hex_digits(unsigned v, int digits);
