// The test generator's gate-level model of the top circuit in full-scan
// form: one-bit operations in evaluation order over numbered nets. Each
// flip-flop's state is a pseudo input (read by its output operations) and
// its next state a pseudo output (written by its update operation).
#pragma once

#include <vector>

#include "funcgen/faultplan.h"

namespace testgen {

enum class OpKind { copy, bit_and, bit_or, bit_xor, d_next, rs_next, jk_next, t_next };

// out = op(in...), complemented when `invert` is set. An update reads its
// flip-flop's pins, then the present state as its last input.
struct Op {
    OpKind kind = OpKind::copy;
    bool invert = false;
    int out = -1;
    std::vector<int> in;
};

// A stuck-at fault on slot `slot` of operation `op` (slot in.size(): the
// output); op -1 when no operation sees the pin.
struct Fault {
    int op = -1;
    int slot = 0;
    int value = 0;
};

struct Circuit {
    int nets = 0;
    int primary_inputs = 0;   // inputs: primary inputs, then the states
    int primary_outputs = 0;  // outputs: primary outputs, then the next states
    std::vector<int> inputs, outputs;
    std::vector<int> ones;    // undriven nets that hold 1 (others hold 0)
    std::vector<Op> ops;
    std::vector<int> driver;                          // per net: its op or -1
    std::vector<std::vector<std::pair<int, int>>> readers;  // per net: (op, slot)
    std::vector<char> observed;                       // per net: an output
    std::vector<char> is_input;                       // per net: an input

    int states() const { return static_cast<int>(inputs.size()) - primary_inputs; }
};

// The model of a fault plan; operations keep the plan's numbering.
Circuit build_circuit(const funcgen::FaultPlan& plan);

// The plan's fault in the model's slot numbering.
Fault model_fault(const funcgen::FaultPlan& plan, const Circuit& c, const funcgen::StuckFault& f);

// The value of an operation's function for the given input bits (bit k of
// `bits` is input k); used for small truth tables.
bool op_value(const Op& op, unsigned bits);

}  // namespace testgen
