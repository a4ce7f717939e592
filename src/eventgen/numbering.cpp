// Shadow numbering, done before any record is written.
#include "eventgen/flipflops.h"
#include "eventgen/shadows.h"

namespace eventgen {
int number_shadows(network* nw)
{
    int next = 0;
    for (net* n : nw->netlist) {
        n->mark = next;
        next += shadow_count(n);
    }
    // Flip-flops have no gate shadow.
    int gates = 0;
    for (gate* g : nw->gatelist) g->mark = is_flipflop_gate(g) ? -1 : gates++;
    return next;
}
}  // namespace eventgen
