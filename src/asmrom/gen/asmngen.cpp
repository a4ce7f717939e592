/*
 * Calls asmggen on each reader of a net, passing indent and path.
 */
#include "asmrom/gen/asmgen.h"

namespace funcgen {

void asmngen(const net* n, const std::string& indent, const AsmPath& path)
{
    if (!n) return;
    for (int i = 0; i < n->input_count; ++i) asmggen(n->reader(i), indent, path);
}

}  // namespace funcgen
