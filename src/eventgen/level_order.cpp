// Sort order of the levelized gate array.
#include "eventgen/eventgen.h"

namespace eventgen {
int compare_levels(gate* const* a, gate* const* b)
{
    if ((*a)->level < (*b)->level) return -1;
    if ((*a)->level > (*b)->level) return 1;
    return 0;
}
}  // namespace eventgen
