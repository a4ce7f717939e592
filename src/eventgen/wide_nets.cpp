// The threaded code keeps one bit per net: a wider net would be simulated
// as its lowest bit, a wrong answer given in silence. Such nets stop the
// run, pointing at the functional simulator.
#include <cstdio>
#include <string>

#include "eventgen/threaded.h"
#include "frontend/located_records.h"
#include "model/program.h"
#include "model/run_stop.h"

namespace eventgen {
void refuse_wide_nets(const network* nw)
{
    for (const net* n : nw->netlist) {
        if (n->width <= 1) continue;
        std::fprintf(stderr,
                     "NW %s, signal %s (line %d) is %d bits wide: cktevent simulates one-bit nets, cktfunc simulates words\n",
                     nw->name(), n->name(), n->where.line, n->width);
        report_net(Severity::error, n,
                   net_words(n) + " is " + std::to_string(n->width) +
                       " bits wide; cktevent simulates one-bit nets, cktfunc simulates words");
        stop_run(100);
    }
}

void report_unhandled_type(const gate* g)
{
    if (g->type == gt::CALL && g->calltype == gt::UNDEFINED_CALL) return;  // the audit named it
    report_gate(Severity::error, g,
                gate_words(g) + ": cktevent does not simulate '" + g->ctype + "'; cktfunc does");
}
}  // namespace eventgen
