// What `cktfunc -A` is asked for on the command line.
#pragma once

#include <string>
#include <vector>

namespace testgen {

struct Settings {
    int slice = 1, slices = 1;         // --slice K/N: classes K-1, K-1+N, ...
    long conflicts = 0;                // --conflicts N: solver limit per target fault, 0 none
    unsigned long seed = 1;            // --seed N: random vectors and free inputs
    long fill = 20;                    // --fill N: further classes that may fail in a row on one vector
    bool random_phase = false;         // --random: random vectors first (faster, larger sets)
    bool stil = false;                 // --stil: STIL patterns for a combinational circuit too
    int threads = 1;                   // --threads N: runs at once (0: every core); the result is one thread's
    std::vector<std::string> merge;    // --merge FILE: start from these vectors, no random phase
};

}  // namespace testgen
