// Bit-parallel evaluation of a circuit of one-bit simple gates: every net
// is a 64-bit word whose bit k holds the net's value for vector k, so one
// word operation per gate evaluates 64 vectors. The plan lists the word
// operations in the gate order of the standard network function.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "model/records.h"

namespace funcgen {

enum class BitOpKind { copy, bit_and, bit_or, bit_xor };

// out = op(in...), complemented when `invert` is set.
struct BitOp {
    BitOpKind kind = BitOpKind::copy;
    bool invert = false;
    int out = 0;
    std::vector<int> in;
    const gate* source = nullptr;
};

// Net words are numbered as the top circuit's net list.
struct BitPlan {
    int words = 0;
    std::vector<int> inputs;    // word of each primary input, in port order
    std::vector<int> outputs;   // word of each primary output, in port order
    std::vector<int> all_ones;  // words that start with every bit set (constant one, active low)
    std::vector<BitOp> ops;
};

// Whether a gate is a one-output simple gate with every pin connected
// that a word operation computes.
bool fits_bit_gate(const gate* g);

// The word operation of such a gate, nets numbered by `word`.
BitOp bit_op(const gate* g, const std::unordered_map<const net*, int>& word);

// Whether the top circuit holds only one-bit nets and one-output simple
// gates that a word operation computes (and, or, nand, nor, xor, xnor, not,
// the buffers).
bool fits_bit_parallel(const network* nw);

// The plan of a circuit that fits; nullopt when it does not fit, or when a
// loop leaves gates unscheduled (the standard generator reports those).
// Marks gates and nets as the standard generator does.
std::optional<BitPlan> plan_bit_parallel(network* nw);

}  // namespace funcgen
