// cktfunc run as a user runs it, for end-to-end tests: a description in a
// private directory, the compiled simulator run on input vectors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/hex.h"
#include "support/run.h"

struct CktRun {
    RunResult compile;    // cktfunc itself
    RunResult simulator;  // the simulator on the vectors (status -1 when not built)
};

// Writes `description` as sim.ckt in `dir`, compiles it with cktfunc and
// the options, and runs ./sim on `vectors` when it was built.
CktRun run_description(const std::string& dir, const std::string& description, const std::string& vectors,
                       const std::vector<std::string>& options = {});

// A fixture with a private directory, removed after the test.
class FuncE2E : public testing::Test {
protected:
    // Compiles `description` and runs ./sim on `vectors`; the simulator
    // must build.
    RunResult simulate(const std::string& description, const std::string& vectors,
                       const std::vector<std::string>& options = {});

    TempDir tmp_;
    const std::string dir_ = tmp_.path();
};
