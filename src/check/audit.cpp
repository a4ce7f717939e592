#include "check/audit.h"

#include "frontend/located_records.h"
#include "check/drivers.h"
#include "check/pinrule.h"
#include "diag/suggest.h"
#include "frontend/parse.h"
#include "frontend/report.h"
#include "frontend/vocab.h"
#include "model/dictionary.h"
#include "model/program.h"
#include "statemachine/netname.h"

namespace {

constexpr unsigned AUDITED = 2;
constexpr int REPORT_UNDEFINED = 1;
constexpr int AS_CALLED = 2;

bool any(unsigned flags, unsigned mask) { return (flags & mask) != 0; }

// The written names of the nets that have (driven) or lack a driver and
// have or lack a reader: where a misspelt name's partner is.
std::vector<std::string> nets_where(const network* nw, bool driven, bool read)
{
    std::vector<std::string> names;
    for (const net* n : nw->netlist) {
        const bool has_driver = any(n->flags, GO | CZERO | CONE | PI | PIO);
        const bool has_reader = any(n->flags, GI | PO | PIO);
        if (has_driver == driven && has_reader == read) names.push_back(written_name(n->name()));
    }
    return names;
}

// The located companion of a net's audit message.
void explain_net(const network* nw, const net* n, const char* what, bool undriven)
{
    const std::string own = written_name(n->name());
    const std::string hint = undriven ? did_you_mean(own, nets_where(nw, true, false))
                                      : did_you_mean(own, nets_where(nw, false, true));
    report_net(Severity::error, n, std::string(what) + " " + net_words(n).substr(4) + " " +
                                       (undriven ? "is never driven" : "is never read") + hint);
}

void check_nets(network* nw, const char* name)
{
    const std::size_t in = nw->input_count, out = in + nw->output_count, io = out + nw->io_count;
    for (std::size_t i = 0; i < nw->netlist.size(); ++i) {
        const net* n = nw->netlist[i];
        const unsigned f = n->flags;
        const char* s = n->name();
        if (i < in) {
            if (!any(f, GI | NO_CONNECT)) {
                report_error("NW %s input %s is not used\n", name, s);
                explain_net(nw, n, "input", false);
            }
            if (any(f, GO)) {
                report_error("NW %s input %s used as output\n", name, s);
                report_net(Severity::error, n, "input " + net_words(n).substr(4) + " is also driven by a gate");
            }
        } else if (i < out) {
            if (!any(f, GO | CZERO | CONE)) {
                report_error("NW %s output %s is not generated\n", name, s);
                explain_net(nw, n, "output", true);
            }
        } else if (i < io) {
            if (!any(f, GO)) {
                report_error("NW %s io %s is not generated\n", name, s);
                explain_net(nw, n, "io", true);
            }
            if (!any(f, GI | NO_CONNECT)) {
                report_error("NW %s io %s is not used\n", name, s);
                explain_net(nw, n, "io", false);
            }
        } else {
            if (!any(f, GO | CZERO | CONE | NO_CONNECT)) {
                report_error("NW %s signal %s is not generated\n", name, s);
                explain_net(nw, n, "signal", true);
            }
            if (!any(f, GI | NO_CONNECT)) {
                report_error("NW %s signal %s is not used\n", name, s);
                explain_net(nw, n, "signal", false);
            }
        }
    }
}

std::string count_words(int count, const char* what)
{
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string pin_counts(int in, int out) { return count_words(in, "input") + " and " + count_words(out, "output"); }

// A type word that is neither a gate type nor a circuit of the description.
void report_unknown_type(const gate* g)
{
    std::vector<std::string> known = gate_type_words();
    for (std::string& k : keyword_words()) known.push_back(std::move(k));
    dicte* cursor = nullptr;
    int index = 0;
    for (dict_next_of_kind(DICT_NETWORK, cursor, index); cursor; dict_next_of_kind(DICT_NETWORK, cursor, index))
        known.push_back(cursor->name);
    report_gate(Severity::error, g, "unknown gate type or circuit '" + g->ctype + "'" + did_you_mean(g->ctype, known));
}

// The located companion of the pin-count messages: one line per gate that
// says what it has and what its type takes.
void explain_pin_counts(const gate* g)
{
    const int in = g->input_count, out = g->output_count;
    // The words are made only for a gate that does not fit: this runs for
    // every gate.
    bool fits = true;
    const char* takes = "";
    switch (pin_rule(g->type)) {
    case PinRule::call:
        fits = in >= 1 && out >= 1;
        takes = "at least 1 input and 1 output";
        break;
    case PinRule::logic:
        fits = in >= 2 && out == 1;
        takes = "2 or more inputs and 1 output";
        break;
    case PinRule::single:
        fits = in == 1 && out == 1;
        takes = "1 input and 1 output";
        break;
    case PinRule::triple:
        fits = in == 3 && out == 1;
        takes = "3 inputs and 1 output";
        break;
    case PinRule::flipflop:
        fits = in == flipflop_inputs(g->type) && out >= 1 && out <= 2;
        break;
    case PinRule::free:
    case PinRule::unknown: break;
    }
    if (fits) return;
    const std::string what = pin_rule(g->type) == PinRule::flipflop
                                 ? count_words(flipflop_inputs(g->type), "input") + " and 1 or 2 outputs"
                                 : std::string(takes);
    report_gate(Severity::error, g, gate_words(g) + " has " + pin_counts(in, out) + "; '" + g->ctype + "' takes " + what);
}

// A call left in place: its port counts against the circuit called, which
// is then audited in turn unless its code is generated separately.
void check_call(const gate* g, const char* name, int flags)
{
    dicte* e = dict_find(g->ctype);
    if (!e || e->type != DICT_NETWORK) {
        report_unknown_type(g);
        if (flags & REPORT_UNDEFINED)
            report_error("NW %s contains ref to NW %s which is undefined\n", name, g->ctype.c_str());
        return;
    }
    network* called = e->as_network();
    if (g->input_count != called->input_count)
        report_error("NW %s calls NW %s but input counts don't match\n", name, g->ctype.c_str());
    if (g->output_count != called->output_count)
        report_error("NW %s calls NW %s but output counts don't match\n", name, g->ctype.c_str());
    if (g->input_count != called->input_count || g->output_count != called->output_count)
        report_gate(Severity::error, g,
                    "call of circuit '" + g->ctype + "' has " + pin_counts(g->input_count, g->output_count) +
                        "; the circuit has " + pin_counts(called->input_count, called->output_count));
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
    explain_pin_counts(g);
}

// Two plain gates on one net: the functional simulator would let the last
// one win in silence, so it refuses the net here; the event-driven back
// end refuses it later with its own message, after these located lines.
void check_drivers(const network* nw, const char* name)
{
    if (!report_conflicting_drivers(nw) || program().which != Program::func) return;
    for (const net* n : nw->netlist)
        if (conflicting_drivers(n)) report_error("NW %s, signal %s has more than one driver\n", name, n->name());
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
    if (!(flags & AS_CALLED)) check_drivers(nw, name);
}
