// Placeholders until state-machine, ROM and PLA calls land: such a call is
// reported as a description error, so nothing is skipped silently.
#include <cstdio>
#include <cstdlib>

#include "funcgen/calls.h"
#include "model/conngbls.h"
#include "model/program.h"

namespace funcgen {

network* asmgptr = nullptr;
network* romgptr = nullptr;
network* plagptr = nullptr;

void sncgen(gate* g, std::FILE*)
{
    const TypeCodes& c = codes();
    if (g->calltype == c.asm_network || g->calltype == c.rom_network || g->calltype == c.pla_network) {
        std::fprintf(stderr, "Gate %s: calls of %s are not implemented yet\n", g->name(), g->ctype.c_str());
        cktbad = 1;
        return;
    }
    std::fprintf(stderr, "Direct compilation of subnets isn't implemented yet!\n");
    std::exit(100);
}

void asmcgen(network*, std::FILE*) {}
void romcgen(network*, std::FILE*) {}
void placgen(network*, std::FILE*) {}

}  // namespace funcgen
