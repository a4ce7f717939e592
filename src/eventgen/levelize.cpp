// Levelization: a gate's level is one more than the highest level of its
// input nets; sources (primary inputs, bidirectional ports and constants)
// are level 0. Gates are placed through a work queue once all their inputs
// have a level, then the gate array is sorted by level.
#include <algorithm>
#include <cstdio>

#include "check/loops.h"
#include "eventgen/eventgen.h"
#include "eventgen/flipflops.h"
#include "model/globals.h"
#include "model/run_stop.h"

namespace eventgen {
int maximum_level = 0;

namespace {

class WorkQueue {
public:
    void append(gate* g)
    {
        g->next = nullptr;
        if (tail_)
            tail_->next = g;
        else
            head_ = g;
        tail_ = g;
    }
    gate* take()
    {
        gate* g = head_;
        if (g) {
            head_ = g->next;
            if (!head_) tail_ = nullptr;
        }
        return g;
    }

private:
    gate* head_ = nullptr;
    gate* tail_ = nullptr;
};

// One more input of each reader has its level; a reader whose inputs all
// have one joins the queue.
void release_readers(net* n, WorkQueue& queue)
{
    for (int i = 0; i < n->input_count; ++i) {
        gate* reader = n->reader(i);
        if (reader->mark == -1) continue;
        if (++reader->mark == reader->input_count) queue.append(reader);
    }
}

void seed(net* n, WorkQueue& queue)
{
    n->level = 0;
    release_readers(n, queue);
}

bool is_constant(const net* n) { return n->flags & (CZERO | CONE); }
}  // namespace

void levelize(network* nw)
{
    if (cktbad || !nw) return;
    // Flip-flops count as placed at level 0: nothing waits for them.
    for (gate* g : nw->gatelist) g->mark = is_flipflop_gate(g) ? -1 : 0;

    WorkQueue queue;
    for (int i = 0; i < nw->input_count; ++i) seed(nw->inputs()[i], queue);
    // A bidirectional port that a gate drives takes its level from that
    // gate; seeding it as well would release its readers too early.
    for (int i = 0; i < nw->io_count; ++i)
        if (nw->ioputs()[i]->output_count == 0) seed(nw->ioputs()[i], queue);
    // Constants: the internal nets, and also primary outputs declared
    // constant, which no gate drives (their value must be set too).
    const int ports_end = nw->input_count + nw->output_count + nw->io_count;
    for (int i = nw->input_count; i < nw->net_count; ++i) {
        net* n = nw->netlist[i];
        bool is_io = i >= nw->input_count + nw->output_count && i < ports_end;
        if (is_io || !is_constant(n)) continue;
        n->value = (n->flags & CONE) ? 1 : 0;
        seed(n, queue);
    }
    // Flip-flop outputs are sources: they change only between vectors.
    for (gate* g : nw->gatelist) {
        if (!is_flipflop_gate(g)) continue;
        g->level = 0;
        for (int i = 0; i < g->output_count; ++i)
            if (net* out = g->pins[g->input_count + i]) seed(out, queue);
    }

    maximum_level = 0;
    while (gate* g = queue.take()) {
        int level = 0;
        for (int i = 0; i < g->input_count; ++i) level = std::max(level, g->pins[i]->level);
        g->level = level + 1;
        maximum_level = std::max(maximum_level, g->level);
        g->mark = -1;
        for (int i = 0; i < g->output_count; ++i) {
            net* out = g->pins[g->input_count + i];
            if (!out) continue;
            out->level = g->level;
            release_readers(out, queue);
        }
    }

    for (gate* g : nw->gatelist) {
        if (g->mark != -1) {
            std::fprintf(stderr, "NW %s, No code generated for gate %s\n", nw->name(), g->name());
            report_gate_loop(nw, [](const gate* h) { return h->mark != -1; });
            stop_run(100);
        }
    }
    for (gate* g : nw->gatelist) g->mark = 0;
    sort_by_level(nw->gatelist);
}
}  // namespace eventgen
