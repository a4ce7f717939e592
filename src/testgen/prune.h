// Removal of vectors by moving their essential faults (the ones no other
// vector detects) onto other vectors: each other vector keeps the faults
// only it detects as requirements of a solver, and takes a moved fault
// when the solver finds a vector for both. A vector goes when all its
// essential faults found a place and fault simulation confirms that the
// changed set still detects every fault.
#pragma once

#include <vector>

#include "testgen/circuit.h"
#include "testgen/simulate.h"

namespace testgen {

// `work`: solver variables that the searches may use in all, each try
// counting the variables of its solver.
std::vector<Vector> prune_vectors(const Circuit& c, const std::vector<Fault>& faults, std::vector<Vector> vectors,
                                  double work);

}  // namespace testgen
