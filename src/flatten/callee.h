// Which calls expansion replaces by copies.
#pragma once

#include "model/records.h"

// The ordinary circuit that g calls, or nullptr when g is a built-in gate,
// a call of an undefined circuit or of a state-machine, ROM or PLA circuit.
network* expandable_callee(const gate* g);
