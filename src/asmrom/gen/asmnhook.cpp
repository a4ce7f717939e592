/*
 * Calls asmghook on each reader of a net, sharing one walk.
 */
#include "asmrom/gen/asmgen.h"

namespace funcgen {

void asmnhook(net* n, AsmWalk& walk)
{
    if (!n) return;
    for (int i = 0; i < n->input_count; ++i) asmghook(n->reader(i), walk);
}

}  // namespace funcgen
