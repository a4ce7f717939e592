// Static compaction of a test set: reverse-order fault simulation keeps
// only the vectors that detect a fault no later vector detects, then a
// set cover over the detection matrix (essential vectors, greedy choice,
// removal of every vector whose faults the others all detect).
#pragma once

#include <vector>

#include "testgen/circuit.h"
#include "testgen/simulate.h"

namespace testgen {

// The vectors kept, in their original order; every fault that the input
// set detects stays detected, and no kept vector can be dropped without
// losing one.
std::vector<Vector> compact_vectors(const Circuit& c, const std::vector<Fault>& faults, const std::vector<Vector>& vectors);

}  // namespace testgen
