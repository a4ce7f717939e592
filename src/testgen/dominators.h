// Immediate post-dominators in a fault's fanout cone, towards a virtual sink
// behind the observed nets.
#pragma once

#include <vector>

#include "testgen/circuit.h"

namespace testgen {

// `order`: the site's net, then the cone's nets in evaluation order. Sets
// position[n] to each net's index in `order` (position must hold every net
// of the circuit). Returns idom: for each index i, the index of its
// immediate post-dominator (order.size() for the sink, -1 when the net
// reaches no observed net); idom[order.size()] is the sink itself.
std::vector<int> immediate_post_dominators(const Circuit& c, const std::vector<int>& order, std::vector<int>& position);

}  // namespace testgen
