// A fault's fanout cone, and the immediate post-dominators in it towards a
// virtual sink behind the observed nets.
#pragma once

#include <vector>

#include "testgen/circuit.h"

namespace testgen {

// The nets the site's output net reaches, itself first (marked in
// `in_cone`, which the caller clears), and the operations that drive them
// in the order found.
void fanout_cone(const Circuit& c, int site_out, std::vector<char>& in_cone, std::vector<int>& nets, std::vector<int>& ops);

// `order`: the site's net, then the cone's nets in evaluation order. Sets
// position[n] to each net's index in `order` (position must hold every net
// of the circuit). Returns idom: for each index i, the index of its
// immediate post-dominator (order.size() for the sink, -1 when the net
// reaches no observed net); idom[order.size()] is the sink itself.
std::vector<int> immediate_post_dominators(const Circuit& c, const std::vector<int>& order, std::vector<int>& position);

}  // namespace testgen
