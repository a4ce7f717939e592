#include <cstring>

#include "funcgen/calls.h"
#include "model/dictionary.h"
#include "model/program.h"

namespace funcgen {

int current_state_pin(const gate* g)
{
    if (g->type != gt::CALL || g->calltype != codes().asm_network) return 0;
    dicte* entry = dict_find(g->ctype);
    if (!entry || entry->type != DICT_NETWORK) return 0;
    network* called = entry->as_network();
    for (int i = 0; i < called->output_count; ++i) {
        if (std::strcmp(called->outputs()[i]->name(), "current_state") == 0) return g->input_count + i;
    }
    return 0;
}

// Source names may hold characters C does not allow, or clash with C words
// and generated names; every identifier is generated instead.
int usable_as_c_name(const char*) { return 0; }

}  // namespace funcgen
