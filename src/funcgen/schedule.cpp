#include "funcgen/schedule.h"

namespace funcgen {

bool given_net(const net* n) { return n->flags & (PI | PIO | CZERO | CONE | NO_CONNECT); }

bool settle_ready_gate(gate* g)
{
    bool live = false, open = false;
    for (int i = 0; i < g->input_count; ++i) {
        const net* n = g->pins[i];
        if (!n) continue;
        if (!(n->flags & (CZERO | CONE | NO_CONNECT))) live = true;
        if (n->flags & NO_CONNECT) open = true;
    }
    if (live || !open) return true;
    for (int k = 0; k < g->output_count; ++k)
        if (net* n = g->pins[g->input_count + k]) n->flags |= NO_CONNECT;
    return false;
}

Schedule::Schedule(network* nw)
{
    for (gate* g : nw->gatelist) {
        g->mark = 0;
        for (int i = 0; i < g->input_count; ++i) {
            const net* n = g->pins[i];
            if (!n) continue;
            g->mark += n->output_count + (given_net(n) ? 1 : 0);
        }
    }
    int ports = nw->input_count + nw->output_count;
    for (int i = 0; i < nw->input_count; ++i) release(nw->inputs()[i]);
    for (int i = 0; i < nw->io_count; ++i) release(nw->ioputs()[i]);
    for (int i = ports + nw->io_count; i < nw->net_count; ++i) {
        net* n = nw->netlist[i];
        if (n->flags & (CZERO | CONE | NO_CONNECT)) release(n);
    }
}

void Schedule::release(net* n)
{
    if (!n) return;
    for (int i = 0; i < n->input_count; ++i) {
        gate* g = n->reader(i);
        // A gate already queued or written ignores further releases, which
        // can only come from flags changed against the counted ones.
        if (g->mark <= 0) continue;
        if (--g->mark == 0) {
            g->mark = MARK_QUEUED;
            g->next = nullptr;
            ready_.push_back(g);
        }
    }
}

gate* Schedule::next()
{
    if (ready_.empty()) return nullptr;
    gate* g = ready_.front();
    ready_.pop_front();
    return g;
}

}  // namespace funcgen
