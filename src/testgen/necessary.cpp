#include "testgen/necessary.h"

#include <algorithm>

#include "testgen/dominators.h"

namespace testgen {

NecessaryValues::NecessaryValues(const Circuit& c) : c_(c), in_cone_(c.nets, 0), position_(c.nets, 0) {}

std::vector<Need> NecessaryValues::of(const Fault& f)
{
    std::vector<Need> needs;
    if (f.op < 0) return needs;
    const Op& site = c_.ops[f.op];
    const int pins = static_cast<int>(site.in.size());
    auto non_controlling = [&](const Op& op, int net) {
        if (op.kind == OpKind::bit_and) needs.push_back(2 * net + 1);
        if (op.kind == OpKind::bit_or) needs.push_back(2 * net);
    };
    needs.push_back(2 * (f.slot == pins ? site.out : site.in[f.slot]) + (f.value ? 0 : 1));
    if (f.slot < pins)
        for (int k = 0; k < pins; ++k)
            if (k != f.slot) non_controlling(site, site.in[k]);

    // The fanout cone of the site's output in evaluation order, then the
    // immediate post-dominators towards a virtual sink behind the outputs.
    std::vector<int> ops, nets;
    fanout_cone(c_, site.out, in_cone_, nets, ops);
    std::sort(ops.begin(), ops.end());
    std::vector<int> order{site.out};
    for (int o : ops) order.push_back(c_.ops[o].out);
    const int sink = static_cast<int>(order.size());
    const std::vector<int> idom = immediate_post_dominators(c_, order, position_);
    if (idom[0] >= 0)
        for (int i = idom[0]; i < sink; i = idom[i]) {
            const Op& op = c_.ops[c_.driver[order[i]]];
            for (int x : op.in)
                if (!in_cone_[x]) non_controlling(op, x);
        }
    for (int n : nets) in_cone_[n] = 0;
    return needs;
}

}  // namespace testgen
