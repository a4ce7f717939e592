// Maps the covers, latches and calls of a BLIF design to gates.
#pragma once

#include <vector>

#include "blif/design.h"
#include "blif/netlist.h"

namespace blif {

// One circuit per model, the top model first. Throws Error for a signal
// driven twice or read but never driven, a combinational loop, a call of an
// unknown model or with wrong bindings, and a model that calls itself.
//
// Covers become as few gates as the gate set allows: constants fold, a
// one-cube cover is one and/nand/nor/or gate (complemented inputs through
// inverters shared per signal), a two-cube xor pattern is one xor/xnor, other
// covers a sum of products; identical gates are made once. Buffers and
// inverters only rename their input. A latch is a dff whose clock is its
// control signal, or the added input "clock" when it has none; an initial
// value of 1 is kept by storing the complement.
std::vector<Circuit> map_design(const Design& design);

}  // namespace blif
