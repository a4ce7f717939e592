// How many pins the audit requires of each gate type.
#pragma once

enum class PinRule {
    call,      // at least one input and one output, then the call checks
    logic,     // two or more inputs, one output
    single,    // one input, one output
    triple,    // three inputs, one output
    flipflop,  // a fixed number of inputs, one or two outputs
    free,      // not checked
    unknown,   // not a type any statement produces
};

PinRule pin_rule(int type);
// The inputs a flip-flop type requires (pin_rule gave PinRule::flipflop).
int flipflop_inputs(int type);
