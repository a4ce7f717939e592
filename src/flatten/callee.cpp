#include "flatten/callee.h"

#include "model/dictionary.h"
#include "model/program.h"

network* expandable_callee(const gate* g)
{
    if (g->type != gt::CALL) return nullptr;
    const TypeCodes& c = codes();
    if (g->calltype == c.asm_network || g->calltype == c.rom_network || g->calltype == c.pla_network ||
        g->calltype == gt::UNDEFINED_CALL)
        return nullptr;
    dicte* e = dict_find(g->ctype);
    return e && e->type == DICT_NETWORK ? e->as_network() : nullptr;
}
