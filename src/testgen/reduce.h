// Reduction of a small test set by local search: the vector with fewest
// assigned faults goes, and its faults look for a place on the others. A
// vector holds its assigned faults as switchable requirements of its own
// solver; a fault that fits nowhere goes to the vector where it conflicts
// with fewest assigned ones (the solver's failed assumptions name them),
// which leave for the pool in turn and may not come back to that vector
// for a while. When the pool empties and fault simulation finds every
// fault detected, the set is one vector smaller: the assignments then
// follow the vectors (a fault only one vector detects is assigned to it,
// one that several detect is freed) and the next vector goes.
#pragma once

#include <vector>

#include "testgen/circuit.h"
#include "testgen/simulate.h"

namespace testgen {

// Sets up to this size are reduced (one simulator word of vectors).
constexpr std::size_t reducible_vectors = 64;

// Returns the smallest complete set found: every fault that `vectors`
// detect stays detected. `work`: solver variables the search may use in
// all (encodings and tries, each try counting a share of its solver's
// variables); `seed` makes the choices repeatable.
std::vector<Vector> reduce_vectors(const Circuit& c, const std::vector<Fault>& faults, std::vector<Vector> vectors,
                                   double work, unsigned long seed);

}  // namespace testgen
