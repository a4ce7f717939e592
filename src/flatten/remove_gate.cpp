#include "flatten/merge.h"

void remove_pin_gate(net* n, gate* g, unsigned side)
{
    const auto first = n->pins.begin() + (side == GI ? 0 : n->input_count);
    const auto last = side == GI ? n->pins.begin() + n->input_count : n->pins.end();
    for (auto p = first; p != last; ++p) {
        if (*p == g) {
            n->pins.erase(p);
            --(side == GI ? n->input_count : n->output_count);
            return;
        }
    }
}

void remove_gate(network* nw, int index)
{
    gate* g = nw->gatelist[index];
    nw->gatelist.erase(nw->gatelist.begin() + index);
    --nw->gate_count;
    for (std::size_t k = 0; k < g->pins.size(); ++k)
        if (net* n = g->pins[k]) remove_pin_gate(n, g, static_cast<int>(k) < g->input_count ? GI : GO);
}
