// The generation run on the collapsed fault list: random vectors simulated
// with fault dropping, then a SAT search per remaining class, hardest to
// detect by random vectors first, that fills each vector with further
// classes' requirements, every new vector simulated against every open
// class; then static compaction and the pruning of vectors whose essential
// faults others can take, or a local search that takes out vectors. A
// run may instead build its vectors side by side, each class going to the
// first open vector it fits.
#pragma once

#include <vector>

#include "testgen/collapse.h"
#include "testgen/miter.h"
#include "testgen/settings.h"
#include "testgen/simulate.h"

namespace testgen {

struct Generated {
    std::vector<Vector> vectors;
    std::vector<char> chosen;      // per class: in this run's slice
    std::vector<Outcome> outcome;  // per chosen class
};

Generated generate(const Circuit& c, const Collapsed& classes, const Settings& settings, std::vector<Vector> start);

}  // namespace testgen
