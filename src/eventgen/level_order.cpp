// Sort order of the levelized gate array.
#include "eventgen/eventgen.h"

#include <algorithm>
#include <cstddef>

namespace eventgen {
int compare_levels(gate* const* a, gate* const* b)
{
    if ((*a)->level < (*b)->level) return -1;
    if ((*a)->level > (*b)->level) return 1;
    return 0;
}

void sort_by_level(std::vector<gate*>& gates)
{
    if (gates.empty()) return;
    const auto [low, high] = std::minmax_element(gates.begin(), gates.end(),
                                                 [](const gate* a, const gate* b) { return a->level < b->level; });
    const long long first = (*low)->level;
    const auto range = static_cast<std::size_t>((*high)->level - first + 1);
    if (range > 4 * gates.size() + 1024) {
        std::stable_sort(gates.begin(), gates.end(),
                         [](gate* const& a, gate* const& b) { return compare_levels(&a, &b) < 0; });
        return;
    }
    // Levels are small numbers: counted, then each gate placed after the
    // lower levels in list order. A comparison sort read two gate records
    // per comparison, some twenty million at a million gates.
    std::vector<std::size_t> start(range + 1, 0);
    for (const gate* g : gates) ++start[static_cast<std::size_t>(g->level - first) + 1];
    for (std::size_t l = 0; l < range; ++l) start[l + 1] += start[l];
    std::vector<gate*> sorted(gates.size());
    for (gate* g : gates) sorted[start[static_cast<std::size_t>(g->level - first)]++] = g;
    gates.swap(sorted);
}
}  // namespace eventgen
