// Prototypes of the pending state-machine, ROM and PLA functions: the
// network function calls them before their definitions follow it.
#include "funcgen/subprograms/memory_code.h"
#include "funcgen/calls.h"

namespace funcgen {

void subprogram_prototypes(std::FILE* out)
{
    for (network* n = asmgptr; n; n = n->next)
        if (!n->cname.empty()) std::fprintf(out, "void %s(void);\n", n->cname.c_str());
    for (network* n = romgptr; n; n = n->next)
        if (n->id) std::fprintf(out, "%s;\n", rom_function_head(n, memory_function_name(n)).c_str());
    for (network* n = plagptr; n; n = n->next)
        if (n->id) std::fprintf(out, "%s;\n", pla_function_head(n, memory_function_name(n)).c_str());
}

}  // namespace funcgen
