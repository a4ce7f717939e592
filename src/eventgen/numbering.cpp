// Shadow numbering, done before any record is written.
#include "eventgen/shadows.h"

namespace eventgen {
int number_shadows(network* nw)
{
    int next = 0;
    for (net* n : nw->netlist) {
        n->mark = next;
        next += shadow_count(n);
    }
    for (int i = 0; i < static_cast<int>(nw->gatelist.size()); ++i) nw->gatelist[i]->mark = i;
    return next;
}
}  // namespace eventgen
