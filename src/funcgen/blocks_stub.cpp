// Placeholders until the functional block generators land: a block is
// reported once, as a description error, so no block is skipped silently.
#include <cstdio>

#include "funcgen/blocks.h"
#include "model/conngbls.h"

namespace funcgen {
namespace {

void not_yet(const gate* g)
{
    std::fprintf(stderr, "Gate %s: %s blocks are not implemented yet\n", g->name(), g->ctype.c_str());
    cktbad = 1;
}

}  // namespace

void Cfbmux(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbdmux(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbdec(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbenc(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbalu(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbadd(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbcmp(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbmul(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbdiv(gate* g, int, std::FILE*) { not_yet(g); }
void Cfbshift(gate* g, int, std::FILE*) { not_yet(g); }
// The stateful blocks are declared (phase 1) before any other code.
void Cfbreg(gate* g, int, std::FILE*, int phase) { if (phase == 1) not_yet(g); }
void Cfbctr(gate* g, int, std::FILE*, int phase) { if (phase == 1) not_yet(g); }
void Cfbram(gate* g, int, std::FILE*, int phase) { if (phase == 1) not_yet(g); }

}  // namespace funcgen
