// Global declarations of the simulator: one variable per net and per
// state element.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace funcgen {

// Names every net ("0"/"1" for constants) and declares the others.
void declare_nets(network* nw, std::FILE* out);
// Names and declares the state of flip-flops, stateful blocks and
// state-machine calls.
void declare_states(network* nw, std::FILE* out);

// Whether the gate is a call of a state machine.
bool is_asm_call(const gate* g);
// Flip-flops, registers and counters: their outputs come from state.
bool is_storage(const gate* g);

}  // namespace funcgen
