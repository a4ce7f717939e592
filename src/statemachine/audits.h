// State-machine and memory audits: sort the parsed networks by kind, check
// state machines, and pick the top network.
#pragma once

#include "model/records.h"

// Sorts the parsed networks by kind (split_state_machines, split_memories),
// checks the state machines and returns the top network: the first
// hardware network, null when there is none.
network* select_top_network(network* list);

// Splits `list` into state-machine networks and the rest.
void split_state_machines(network* list, network*& asm_list, network*& rest);
// Checks one state-machine network (resolves its signal names to nets).
void check_state_machine(network* nw);
// Splits `list` into memory networks and hardware networks; `top` receives
// the head of the hardware list.
void split_memories(network* list, network*& memory_list, network*& top);

// An output of the state machine that no state or conditional box asserts
// and that is not named current_state (the state output) would read 0 for
// ever: reported, with cktbad set. Checked where the machine is simulated.
void check_state_output(const network* nw);
