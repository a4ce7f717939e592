#include <cstdio>

#include "model/globals.h"
#include "model/program.h"
#include "statemachine/audits.h"
#include "statemachine/netname.h"

// A network is a state machine when its first gate is a state-machine item;
// every gate must then be one, and no other network may hold one.
void split_state_machines(network* list, network*& asm_list, network*& rest)
{
    asm_list = nullptr;
    rest = list;
    if (cktbad) return;
    rest = nullptr;
    network** asm_tail = &asm_list;
    network** rest_tail = &rest;
    for (network* nw = list; nw;) {
        network* next = nw->next;
        nw->next = nullptr;
        const bool is_asm = !nw->gatelist.empty() && is_asm_code(nw->gatelist.front()->type);
        nw->kind = is_asm ? codes().asm_network : 0;
        network**& tail = is_asm ? asm_tail : rest_tail;
        *tail = nw;
        tail = &nw->next;
        for (const gate* g : nw->gatelist) {
            if (is_asm_code(g->type) != is_asm) {
                std::fprintf(stderr, "NW %s contains both ASM data and hardware\n", audit_name(nw));
                cktbad = 1;
            }
        }
        nw = next;
    }
}
