#include "funcgen/subprograms/machine_paths.h"

namespace funcgen {

void walk_net_readers(net* n, AsmWalk& walk)
{
    if (!n) return;
    for (int i = 0; i < n->input_count; ++i) walk_item(n->reader(i), walk);
}

}  // namespace funcgen
