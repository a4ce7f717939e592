#include "check/audit.h"

#include "check/pinrule.h"
#include "frontend/report.h"
#include "model/dictionary.h"
#include "model/program.h"
#include "statemachine/netname.h"

namespace {

constexpr unsigned AUDITED = 2;
constexpr int REPORT_UNDEFINED = 1;
constexpr int AS_CALLED = 2;

bool any(unsigned flags, unsigned mask) { return (flags & mask) != 0; }

void check_nets(network* nw, const char* name)
{
    const std::size_t in = nw->input_count, out = in + nw->output_count, io = out + nw->io_count;
    for (std::size_t i = 0; i < nw->netlist.size(); ++i) {
        const net* n = nw->netlist[i];
        const unsigned f = n->flags;
        const char* s = n->name();
        if (i < in) {
            if (!any(f, GI | NO_CONNECT)) report_error("NW %s input %s is not used\n", name, s);
            if (any(f, GO)) report_error("NW %s input %s used as output\n", name, s);
        } else if (i < out) {
            if (!any(f, GO | CZERO | CONE)) report_error("NW %s output %s is not generated\n", name, s);
        } else if (i < io) {
            if (!any(f, GO)) report_error("NW %s io %s is not generated\n", name, s);
            if (!any(f, GI | NO_CONNECT)) report_error("NW %s io %s is not used\n", name, s);
        } else {
            if (!any(f, GO | CZERO | CONE | NO_CONNECT))
                report_error("NW %s signal %s is not generated\n", name, s);
            if (!any(f, GI | NO_CONNECT)) report_error("NW %s signal %s is not used\n", name, s);
        }
    }
}

// A call left in place: its port counts against the circuit called, which
// is then audited in turn unless its code is generated separately.
void check_call(const gate* g, const char* name, int flags)
{
    dicte* e = dict_find(g->ctype);
    if (!e || e->type != DICT_NETWORK) {
        if (flags & REPORT_UNDEFINED)
            report_error("NW %s contains ref to NW %s which is undefined\n", name, g->ctype.c_str());
        return;
    }
    network* called = e->as_network();
    if (g->input_count != called->input_count)
        report_error("NW %s calls NW %s but input counts don't match\n", name, g->ctype.c_str());
    if (g->output_count != called->output_count)
        report_error("NW %s calls NW %s but output counts don't match\n", name, g->ctype.c_str());
    const TypeCodes& c = codes();
    if (called->kind != c.asm_network && called->kind != c.rom_network && called->kind != c.pla_network)
        audit(called, flags | AS_CALLED);
}

void check_gate(const gate* g, const char* name, int flags)
{
    const char* s = g->name();
    const int in = g->input_count, out = g->output_count;
    switch (pin_rule(g->type)) {
    case PinRule::call:
        if (in < 1) report_error("NW %s GT %s should have at least 1 input\n", name, s);
        if (out < 1) report_error("NW %s GT %s should have at least 1 output\n", name, s);
        check_call(g, name, flags);
        break;
    case PinRule::logic:
        if (in < 2) report_error("NW %s GT %s should have 2 or more inputs\n", name, s);
        if (out != 1) report_error("NW %s GT %s should have 1 output\n", name, s);
        break;
    case PinRule::single:
        if (in != 1) report_error("NW %s GT %s should have 1 input\n", name, s);
        if (out != 1) report_error("NW %s GT %s should have 1 output\n", name, s);
        break;
    case PinRule::triple:
        if (in != 3) report_error("NW %s GT %s should have 3 inputs\n", name, s);
        if (out != 1) report_error("NW %s GT %s should have 1 output\n", name, s);
        break;
    case PinRule::flipflop: {
        const int required = flipflop_inputs(g->type);
        if (in != required) report_error("NW %s FF %s should have %d inputs\n", name, s, required);
        if (out < 1 || out > 2) report_error("NW %s FF %s should have 1 or 2 outputs\n", name, s);
        break;
    }
    case PinRule::free: break;
    case PinRule::unknown: report_error("NW %s GT %s Unknown Gate type %d \n", name, s, g->type); break;
    }
}

}  // namespace

void audit(network* nw, int flags)
{
    if (!nw || (nw->status & AUDITED)) return;
    for (net* n : nw->netlist) n->mark = 0;
    for (gate* g : nw->gatelist) g->mark = 0;
    nw->status |= AUDITED;

    const char* name = audit_name(nw);
    if (nw->input_count < 1) report_error("NW %s has no inputs\n", name);
    if (nw->output_count < 1) report_error("NW %s has no outputs\n", name);
    if ((flags & AS_CALLED) && nw->io_count > 0) report_error("NW %s should not have ioputs\n", name);
    check_nets(nw, name);
    for (const gate* g : nw->gatelist) check_gate(g, name, flags);
}
