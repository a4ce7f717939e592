// And-or-invert and or-and-invert gates; the digits of the type word (for
// example aoi221) give the sizes of the input groups.
#include <vector>

#include "funcgen/gate_code.h"
#include "model/globals.h"
#include "model/program.h"

namespace funcgen {

void aoi_code(const gate* g, std::FILE* out)
{
    if (cktbad) return;
    std::vector<int> groups;
    int total = 0;
    for (std::size_t i = 3; i < g->ctype.size(); ++i) {
        int size = g->ctype[i] - '0';
        groups.push_back(size < 2 ? 1 : size);
        total += groups.back();
    }
    // The groups must use exactly the gate's inputs, or the statement would
    // read outputs or leave inputs out.
    if (total != g->input_count) {
        std::fprintf(stderr, "Gate %s input count does not match type %s\n", g->name(), g->ctype.c_str());
        cktbad = 1;
        return;
    }
    bool aoi = g->type == gt::AOI;
    // Like nand and nor: a one-bit result is a truth value, so "!" and not
    // "~" (the complement of 1 would still be true).
    std::fprintf(out, out_net(g)->width == 1 ? "   %s = !(" : "   %s = ~(", pin_name(g, g->input_count));
    int next = 0;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        std::fprintf(out, "(%s", pin_name(g, next++));
        for (int i = 1; i < groups[k]; ++i) std::fprintf(out, aoi ? "&%s" : "|%s", pin_name(g, next++));
        if (k + 1 < groups.size()) std::fputs(aoi ? ") | " : ") & ", out);
    }
    std::fputs("));\n", out);
}

}  // namespace funcgen
