#include <cstdio>

#include "model/globals.h"
#include "model/program.h"
#include "statemachine/audits.h"
#include "statemachine/netname.h"

namespace {

void report(const char* format, const network* nw)
{
    std::fprintf(stderr, format, audit_name(nw));
    cktbad = 1;
}

}  // namespace

// A network is a memory when its first gate is a memory item; it then
// takes the kind of that item, and every gate must be of the same type.
void split_memories(network* list, network*& memory_list, network*& top)
{
    memory_list = top = nullptr;
    network** memory_tail = &memory_list;
    network** top_tail = &top;
    const TypeCodes& c = codes();
    for (network* nw = list; nw;) {
        network* next = nw->next;
        nw->next = nullptr;
        const int first = nw->gatelist.empty() ? 0 : nw->gatelist.front()->type;
        const bool is_memory = !nw->gatelist.empty() && is_memory_code(first);
        nw->kind = !is_memory                ? 0
                   : first == c.romword ? c.rom_network
                   : first == c.plaword ? c.pla_network
                                        : first;
        network**& tail = is_memory ? memory_tail : top_tail;
        *tail = nw;
        tail = &nw->next;
        for (const gate* g : nw->gatelist) {
            if (is_memory_code(g->type) != is_memory)
                report("NW %s contains both MEM data and hardware\n", nw);
            else if (is_memory && g->type != first)
                report("NW %s contains more than one type of memory structure\n", nw);
        }
        nw = next;
    }
}
