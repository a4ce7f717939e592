#include "testgen/dominators.h"

namespace testgen {

void fanout_cone(const Circuit& c, int site_out, std::vector<char>& in_cone, std::vector<int>& nets, std::vector<int>& ops)
{
    nets.assign(1, site_out);
    in_cone[site_out] = 1;
    for (std::size_t i = 0; i < nets.size(); ++i)
        for (auto [reader, slot] : c.readers[nets[i]]) {
            int out = c.ops[reader].out;
            if (in_cone[out]) continue;
            in_cone[out] = 1;
            nets.push_back(out);
            ops.push_back(reader);
        }
}

std::vector<int> immediate_post_dominators(const Circuit& c, const std::vector<int>& order, std::vector<int>& position)
{
    const int sink = static_cast<int>(order.size());
    for (int i = 0; i < sink; ++i) position[order[i]] = i;
    std::vector<int> idom(sink + 1, -1);
    idom[sink] = sink;
    // Indices grow along every path, so the meet walks up the lower one.
    auto meet = [&](int a, int b) {
        if (a < 0) return b;
        while (a != b)
            if (a < b)
                a = idom[a];
            else
                b = idom[b];
        return a;
    };
    for (int i = sink - 1; i >= 0; --i) {
        int n = order[i], d = c.observed[n] ? sink : -1;
        for (auto [reader, slot] : c.readers[n]) {
            int j = position[c.ops[reader].out];
            if (idom[j] >= 0) d = meet(d, j);
        }
        idom[i] = d;
    }
    return idom;
}

}  // namespace testgen
