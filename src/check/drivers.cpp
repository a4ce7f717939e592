/*
 * Finds nets whose drivers conflict and prints them. The report walks the whole netlist, asks the
 * predicate about each net, and carries on after a hit, so one run names all the conflicting nets.
 */
#include "check/drivers.h"

#include <string>

#include "frontend/located_records.h"
#include "model/program.h"

namespace {

// Gates whose outputs may share a net: each lets go of it when disabled.
bool lets_go(const gate* g) { return g->type == gt::TGATE || g->type == gt::TBUF || g->type == gt::TBUFI; }

}  // namespace

bool conflicting_drivers(const net* n)
{
    // Undriven nets and nets with a single driver pass here, whatever the gate type.
    if (n->output_count < 2) return false;
    for (int i = 0; i < n->output_count; ++i)
        if (!lets_go(n->driver(i))) return true;
    return false;
}

bool report_conflicting_drivers(const network* nw)
{
    bool found = false;
    for (const net* n : nw->netlist) {
        if (!conflicting_drivers(n)) continue;
        found = true;
        std::string text = net_words(n) + " has " + std::to_string(n->output_count) + " drivers:";
        for (int i = 0; i < n->output_count; ++i) {
            const gate* d = n->driver(i);
            text += (i ? ", " : " ") + gate_words(d);
            if (d->where.known()) text += " (line " + std::to_string(d->where.line) + ")";
        }
        report_net(Severity::error, n, text + "; only three-state buffers and transmission gates may share a net");
        for (int i = 0; i < n->output_count; ++i)
            report_gate(Severity::note, n->driver(i), gate_words(n->driver(i)) + " drives " + net_words(n));
    }
    return found;
}
