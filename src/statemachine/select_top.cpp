/*
 * Takes state machines off the list and checks them before split_memories parts the rest into
 * memories and hardware.
 */
#include "statemachine/audits.h"

network* select_top_network(network* list)
{
    network* asm_list = nullptr;
    network* rest = nullptr;
    network* memory_list = nullptr;
    network* top = nullptr;
    split_state_machines(list, asm_list, rest);
    for (network* nw = asm_list; nw; nw = nw->next) check_state_machine(nw);
    split_memories(rest, memory_list, top);
    return top;
}
