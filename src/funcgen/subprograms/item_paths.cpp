#include "funcgen/subprograms/machine_paths.h"
#include "model/program.h"
#include "model/space.h"

namespace funcgen {
namespace {

bool active_low(const net* n) { return n->flags & ACTIVE_LOW; }

void destinations(const gate* item, const std::string& indent, const AsmPath& path)
{
    for (int k = 0; k < item->output_count; ++k) write_net_paths(item->pins[item->input_count + k], indent, path);
}

// Asserting an output writes 1 (0 when active low); releasing it the other.
void output_assignments(const gate* item, const std::string& indent, const AsmPath& path)
{
    for (const net* n : item_nets(item)) {
        if (!n) continue;
        bool one = (path.mode == AsmMode::drive) != active_low(n);
        std::fprintf(path.out, "%s%s = %d;\n", indent.c_str(), n->cname.c_str(), one ? 1 : 0);
    }
}

void next_state(const gate* state, const std::string& indent, const AsmPath& path)
{
    const char* var = path.state_variable.c_str();
    if (!path.clock)
        std::fprintf(path.out, "%s%s = %d;\n", indent.c_str(), var, state->mark);
    else
        std::fprintf(path.out, "%sif (%s%s) %s = %d;\n", indent.c_str(), active_low(path.clock) ? "!" : "",
                     path.clock->cname.c_str(), var, state->mark);
}

// Destination u is taken when the conditions, first-listed as the most
// significant bit and an asserted condition as 1, read u; the last one
// (all asserted) is the final else. Conditions are tested last-listed first.
void decision_chain(const gate* test, const std::string& indent, const AsmPath& path)
{
    const std::vector<net*>& conditions = item_nets(test);
    const int n = static_cast<int>(conditions.size());
    const int m = test->output_count;
    const std::string inner = indent + "   ";
    for (int u = 0; u < m; ++u) {
        if (u == m - 1) {
            std::fprintf(path.out, "%selse\n%s{\n", indent.c_str(), indent.c_str());
        } else {
            std::fprintf(path.out, "%s%sif (", indent.c_str(), u == 0 ? "" : "else ");
            const char* separator = "";
            for (int i = 0; i < n; ++i) {
                const net* c = conditions[n - 1 - i];
                if (!c) continue;
                bool bit = (u >> i) & 1;
                char sign = bit != active_low(c) ? ' ' : '!';
                std::fprintf(path.out, "%s%c%s", separator, sign, c->cname.c_str());
                separator = "&&";
            }
            std::fprintf(path.out, ")\n%s{\n", indent.c_str());
        }
        write_net_paths(test->pins[test->input_count + u], inner, path);
        std::fprintf(path.out, "%s}\n", indent.c_str());
    }
}

}  // namespace

void write_item_paths(const gate* item, const std::string& indent, const AsmPath& path)
{
    SpaceScope scope("asmggen");
    const TypeCodes& c = codes();
    if (item->type == c.asm_state) {
        if (path.mode == AsmMode::drive) next_state(item, indent, path);
    } else if (item->type == c.asm_cond) {
        output_assignments(item, indent, path);
        destinations(item, indent, path);
    } else if (item->type == c.asm_test) {
        if (path.mode == AsmMode::drive)
            decision_chain(item, indent, path);
        else
            destinations(item, indent, path);
    }
}

}  // namespace funcgen
