// The four simulators a description is built into (cktfunc and cktevent,
// each plain and with -O), and a run of each on the same vectors.
#pragma once

#include <string>
#include <vector>

#include "support/run.h"

struct SimMode {
    const char* name;
    const char* compiler;
    std::vector<std::string> options;
};

extern const SimMode sim_modes[4];

// Builds DIR/BASE.ckt with the mode and runs the simulator on the vectors.
// On a failed build the result holds the compiler's status and messages.
RunResult build_and_run(const SimMode& mode, const std::string& dir, const std::string& base,
                        const std::string& vectors);

// True when the program is on PATH.
bool on_path(const std::string& program);

// Random 0/1 vector lines of `fields` fields, seeded.
std::string random_vectors(int fields, int count, unsigned seed);
