// Network construction: nets created on first mention, gate pin lists,
// circuit names, the end of a circuit and the wire attributes.
#include "frontend/construct.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include "frontend/builders.h"
#include "frontend/generated_names.h"
#include "diag/located.h"
#include "diag/source_text.h"
#include "diag/suggest.h"
#include "frontend/report.h"
#include "frontend/statement_checks.h"
#include "frontend/syntax_report.h"
#include "frontend/token_places.h"
#include "frontend/vocab.h"
#include "frontend/word_buffers.h"
#include "model/bounded.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/pool.h"
#include "model/space.h"

namespace {

// Readers stay in front of the drivers, each group in attachment order.
void attach(net* n, gate* g, unsigned kind)
{
    if (kind == GI) {
        n->pins.insert(n->pins.begin() + n->input_count, g);
        ++n->input_count;
    } else if (kind == GO) {
        n->pins.push_back(g);
        ++n->output_count;
    }
}

// The nets of the port entries, in list order; the list is emptied.
void take_ports(std::vector<dicte*>& ports, std::vector<net*>& netlist)
{
    for (dicte* e : ports) netlist.push_back(e->as_net());
    ports.clear();
}

void apply_types(net* n, const attrhold* a)
{
    for (const std::string& value : a->values) {
        int t = net_type_flag(value);
        if (t > 0)
            n->flags |= static_cast<unsigned short>(t);
        else if (t < 0)
            n->flags &= static_cast<unsigned short>(t);
        else
            report_error("NET %s, unrecognized type %s\n", n->name(), value.c_str());
    }
}

}  // namespace

dicte* find_or_make_net(std::string_view name, gate* g, unsigned kind)
{
    SpaceScope scope("makenet");
    if (dicte* e = dict_find(name)) {
        const std::string text = e->type == DICT_NET ? std::string() : std::string(name);
        if (e->type == DICT_GATE) {
            report_error("Net %s is already declared to be a gate\n", text.c_str());
            report_statement_word(text, "'" + text + "' names a gate, not a net");
            return nullptr;
        }
        if (e->type == DICT_NETWORK) {
            report_error("Net %s is already declared to be a circuit\n", text.c_str());
            report_statement_word(text, "'" + text + "' names a circuit, not a net");
            return nullptr;
        }
        net* n = e->as_net();
        if (kind == GO && (n->flags & (CZERO | CONE))) {
            const std::string text(name);
            report_error("Gate output %s is already declared to be a constant %s\n", text.c_str(),
                         (n->flags & CZERO) != 0 ? "zero" : "one");
            report_statement_word(text, "gate output '" + text + "' is a constant (declared by '" +
                                            ((n->flags & CZERO) != 0 ? "zero" : "one") + "')");
            return nullptr;
        }
        n->flags |= static_cast<unsigned short>(kind);
        attach(n, g, kind);
        return e;
    }
    net* n = make_record<net>();
    n->pins.reserve(3);  // a driver and two readers without growing: the common net
    n->flags = static_cast<unsigned short>(kind | (active_low(name) ? unsigned(ACTIVE_LOW) : 0u));
    attach(n, g, kind);
    n->where = statement_lines();
    n->id = dict_add_absent(name, DICT_NET, n);
    return n->id;
}

void take_single_input() { start_list_with_idval("doinl1", inlist); }
void take_input_list() { take_idlist(inlist); }
void take_single_output() { start_list_with_idval("dooutl1", outlist); }
void take_output_list() { take_idlist(outlist); }

void name_circuit(std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        dicte* e = dict_find(name);
        if (!e) {
            currcirc->id = dict_add(name, DICT_NETWORK, currcirc);
        } else if (generated_form(name, 'N')) {
            if (dicte* fresh = dict_add(next_circuit_name(), DICT_NETWORK, currcirc))
                currcirc->id = fresh;
            else
                report_error("Compiler error, duplicate generated nw name\n");
        } else if (e->type == DICT_GATE) {
            report_error("Circuit %s is already declared as a gate\n", name.c_str());
            explain_duplicate("circuit", name);
        } else if (e->type == DICT_NET) {
            report_error("Circuit %s is already declared as a net\n", name.c_str());
            explain_duplicate("circuit", name);
        } else {
            report_error("Circuit %s is already declared\n", name.c_str());
            explain_duplicate("circuit", name);
        }
    }
    names.clear();
}

// Gate pins hold their nets from the start (nets grow in place), so there
// is nothing left to resolve at the end of a circuit.
void resolve_gate_pins() {}

namespace {

// The located companion of a fault on a gate the circuit does not have.
void explain_missing_fault_gate(const fault* f)
{
    std::vector<std::string> labels;
    for (const gate* g : gatestage)
        if (g->id) labels.emplace_back(g->name());
    const SourcePos at = source_find_word(f->where.line, f->where.last_line, f->gatename);
    report_at(Severity::error, at, f->gatename,
              "fault on gate '" + f->gatename + "', which this circuit does not have" +
                  did_you_mean(f->gatename, labels));
}

}  // namespace

void attach_faults(fault* list)
{
    for (fault* f = list; f; f = f->next) {
        dicte* e = dict_find(f->gatename);
        if (e && e->type == DICT_GATE) {
            f->gate = e->as_gate();
        } else {
            report_error("Gate %s (Referenced in fault) does not exist\n", f->gatename.c_str());
            explain_missing_fault_gate(f);
            f->gate = nullptr;
        }
        f->gatename.clear();
    }
}

// Finishes currcirc: ports in list order, then the internal nets in
// dictionary order; the gates in statement order; a generated name when it
// has none; faults bound. Then the circuit's net and gate names go.
void end_circuit()
{
    SpaceScope scope("dockt");
    if (!currcirc) currcirc = make_record<network>();
    network* nw = currcirc;
    int counted = dict_count(DICT_NET);
    resolve_gate_pins();
    nw->next = nullptr;
    nw->input_count = static_cast<int>(pilist.size());
    nw->output_count = static_cast<int>(polist.size());
    nw->io_count = static_cast<int>(piolist.size());
    nw->netlist.clear();
    nw->netlist.reserve(counted);
    take_ports(pilist, nw->netlist);
    take_ports(polist, nw->netlist);
    take_ports(piolist, nw->netlist);
    int internal = 0;
    for (const dicte* e : dict_entries_of_kind(DICT_NET)) {
        net* n = e->as_net();
        if (n->flags & (PI | PO | PIO)) continue;
        nw->netlist.push_back(n);
        ++internal;
    }
    int ports = nw->input_count + nw->output_count + nw->io_count;
    if (internal + ports != counted)
        report_error("Compiler error, tnc=%d,SB %d\n", internal, counted - ports);
    nw->net_count = static_cast<int>(nw->netlist.size());
    if (!nw->id) {
        std::string name = next_circuit_name();
        nw->id = dict_add(name, DICT_NETWORK, nw);
        if (!nw->id) report_error("Compiler error, generated name %s is a duplicate\n", name.c_str());
    }
    attach_faults(faultlist.head);
    // The staged gates become the circuit's, their buffer handed over
    // (after the faults, whose messages suggest the staged gates' names).
    nw->gatelist.swap(gatestage);
    gatestage.clear();
    nw->gate_count = static_cast<int>(nw->gatelist.size());
    nw->fault_count = faultlist.count;
    nw->faults = faultlist.head;
    append_network(nw);
    note_circuit_closed();
    faultlist.clear();
    dict_unlink_nets_and_gates();
}

void apply_wire_attributes_of_networks(network* list)
{
    if (cktbad) return;
    for (network* nw = list; nw; nw = nw->next)
        for (net* n : nw->netlist) apply_wire_attributes(n);
}

void apply_wire_attributes(net* n)
{
    int remaining = n->attr_count;
    for (const attrhold* a = n->attributes; a && remaining > 0; a = a->next, --remaining) {
        if (a->name == "width") {
            // An attribute always has a value in this language; guard anyway.
            if (a->values.empty()) continue;
            // A width is kept in 16 bits and must give at least one bit.
            const std::optional<int> width = bounded_number(a->values[0], 1, SHRT_MAX);
            if (width)
                n->width = static_cast<short>(*width);
            else
                report_error("NET %s, invalid width %s\n", n->name(), a->values[0].c_str());
        } else if (a->name == "type") {
            apply_types(n, a);
        } else {
            report_error("NET %s, unrecognized attribute %s\n", n->name(), a->name.c_str());
        }
    }
}
