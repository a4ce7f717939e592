#include "funcgen/subprograms/machine_paths.h"

namespace funcgen {

void write_net_paths(const net* n, const std::string& indent, const AsmPath& path)
{
    if (!n) return;
    for (int i = 0; i < n->input_count; ++i) write_item_paths(n->reader(i), indent, path);
}

}  // namespace funcgen
