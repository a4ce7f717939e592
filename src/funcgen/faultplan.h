// The fault simulator's view of the top circuit (option -F): the gates as
// operations in evaluation order, flip-flops split into an output operation
// per output pin (from the state of the previous step) and an update of the
// state, and the list of stuck-at faults on gate pins.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"

namespace funcgen {

enum class FaultOpKind { copy, bit_and, bit_or, bit_xor, state_out, d_update, rs_update, jk_update, t_update };

// Reads `in` and writes net `out` (-1 for the updates, which write state
// `state`; the state outputs read it).
// Pin `pins[k]` of the source gate is read as in[k]; `out_pin` is the pin
// the operation writes, -1 for an update.
struct FaultOp {
    FaultOpKind kind = FaultOpKind::copy;
    bool invert = false;
    int out = -1;
    int state = -1;
    std::vector<int> in;
    std::vector<int> pins;
    int out_pin = -1;
    const gate* source = nullptr;
};

// One stuck-at fault: `op` reads (input pin) or writes (output pin) the
// faulty pin as its slot `slot`, where slot in.size() is the output; op -1
// when no operation sees the pin, so that the fault has no effect.
struct StuckFault {
    const gate* source = nullptr;
    bool output = false;
    int pin = 1;  // 1-based within the inputs or the outputs
    int value = 0;
    int op = -1;
    int slot = 0;
};

struct FaultPlan {
    int nets = 0;
    int states = 0;
    std::vector<int> inputs, outputs, all_ones;
    std::vector<FaultOp> ops;
    std::vector<StuckFault> faults;
};

// The plan of the top circuit; on a gate the fault simulator does not
// handle, or a loop of gates, reports it and sets cktbad (`user` names the
// refusing feature at the start of the message). Declared faults of other
// kinds than stuck-at are reported once per kind and left out.
FaultPlan plan_faults(network* nw, const char* user = "Fault simulation");

}  // namespace funcgen
