/*
 * Audits one parsed network as a state machine. check_state_machine links the network's names into
 * the dictionary, runs the checks of clock, items and remaining nets against it, and unlinks the
 * names again. On the way resolve turns the value names in the attributes into net pointers.
 * check_state_output reads those pointers to find outputs that no box asserts, so it has to come
 * after check_state_machine for the same network.
 */
#include <cstring>
#include <set>
#include <string>

#include "statemachine/audits.h"
#include "diag/suggest.h"
#include "frontend/located_records.h"
#include "frontend/report.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/program.h"
#include "statemachine/netname.h"

namespace {

// At most 65536 outputs follow from it, so 1 << conditions in check_test fits an int.
constexpr int MAX_CONDITIONS = 16;

// Resolves every value of `a` to the net of that name in the network being
// checked. A name that is not a net, or a net without `required` among its
// flags, gets the item's "is not declared" message (a printf format taking
// the item's name and the value); the value still becomes the net found.
void resolve(attrhold* a, unsigned required, const char* not_declared, const char* item)
{
    // One slot per value, null until found, so nets[k] belongs to values[k] even after an unknown
    // name.
    a->nets.assign(a->values.size(), nullptr);
    for (std::size_t k = 0; k < a->values.size(); ++k) {
        dicte* e = dict_find(a->values[k]);
        net* n = e && e->type == DICT_NET ? e->as_net() : nullptr;
        // required is a mask: one matching flag is enough.
        if (!n || !(n->flags & required)) report_error(not_declared, item, a->values[k].c_str());
        a->nets[k] = n;
    }
}

void check_clock(network* nw, const char* name)
{
    if (nw->attributes && nw->attributes->next) {
        report_error("ASM %s has invalidly declared clock\n", name);
        return;
    }
    attrhold* clock = nw->attributes;
    // A machine with no attributes passes: the clock is optional.
    if (!clock) return;
    if (clock->name != "clock") report_error("ASM %s has improperly specified clock\n", name);
    // A wrong count is reported, yet checking goes on: of two values the first is resolved and the
    // second keeps its null net.
    if (clock->value_count() != 1) report_error("ASM %s has improperly specified clock\n", name);
    if (clock->values.empty()) return;
    clock->nets.assign(clock->values.size(), nullptr);
    const char* value = clock->values.front().c_str();
    dicte* e = dict_find(value);
    if (!e || e->type != DICT_NET) {
        report_error("ASM %s clock %s is not declared\n", name, value);
        return;
    }
    if (!(e->as_net()->flags & PI)) report_error("ASM %s clock %s is not declared\n", name, value);
    clock->nets.front() = e->as_net();
}

// Messages of the state and conditional-output boxes, which both have at
// most one destination and one attribute "o" naming primary outputs.
struct OutputBox {
    const char* many_destinations;
    const char* no_outputs;  // nullptr: a box without outputs is fine
    const char* improper;
    const char* not_declared;
};

constexpr OutputBox STATE_BOX{"STATE %s has more than one destination\n", nullptr,
                              "STATE %s has improperly specified outputs\n",
                              "STATE %s output %s is not declared\n"};
constexpr OutputBox COND_BOX{"COND_OUT %s has more than one destination\n",
                             "COND_OUT %s has no outputs specified\n",
                             "COND_OUT %s has improperly specified outputs\n",
                             "COND_OUT %s output %s is not declared\n"};

void check_outputs_box(gate* g, const char* label, const OutputBox& box)
{
    if (g->output_count > 1) report_error(box.many_destinations, label);
    attrhold* a = g->attributes;
    if (!a) {
        if (box.no_outputs) report_error(box.no_outputs, label);
        return;
    }
    if (a->next) report_error(box.improper, label);
    if (a->name != "o") report_error(box.improper, label);
    // Done even after the messages above, since check_state_output takes the asserted outputs from
    // these nets.
    resolve(a, PO, box.not_declared, g->name());
}

void check_test(gate* g, const char* label)
{
    attrhold* a = g->attributes;
    if (!a) {
        report_error("TEST %s has no conditions specified\n", label);
        return;
    }
    if (a->next) report_error("TEST %s has improperly specified conditions\n", label);
    if (a->name != "c") {
        report_error("TEST %s has improperly specified conditions\n", label);
        return;
    }
    const int conditions = a->value_count();
    // Has to precede the shift below, which a large count would overflow.
    if (conditions > MAX_CONDITIONS) {
        report_error("TEST %s has too many (>16) specified conditions\n", label);
        return;
    }
    // Each condition doubles the outcomes: three conditions need 1 << 3 = 8 outputs, and an
    // attribute without values needs one.
    if ((1 << conditions) != g->output_count)
        report_error("TEST %s should have %d outputs (has %d)\n", label, 1 << conditions, g->output_count);
    resolve(a, PI, "TEST %s condition %s is not declared\n", g->name());
}

void check_item(gate* g)
{
    const TypeCodes& c = codes();
    // An item's name is the net on its first input pin; without one the gate's own name serves in
    // messages.
    const net* own = g->input_count > 0 && !g->pins.empty() ? g->pins.front() : nullptr;
    const char* label = own ? own->name() : g->name();
    if (g->input_count > 1) report_error("item %s has more than one name\n", label);
    if (own && (own->flags & PIO)) report_error("item %s is also declared as primary input/output\n", label);
    if (g->type == c.asm_state)
        check_outputs_box(g, label, STATE_BOX);
    else if (g->type == c.asm_test)
        check_test(g, label);
    else if (g->type == c.asm_cond)
        check_outputs_box(g, label, COND_BOX);
    else
        report_error("item %s unidentifiable type %d\n", label, g->type);
}

}  // namespace

void check_state_machine(network* nw)
{
    // After an earlier error nothing is resolved here, so the attributes' nets are not filled.
    if (cktbad || !nw) return;
    const char* name = audit_name(nw);
    if (nw->input_count < 1) report_error("ASM %s has no inputs\n", name);
    if (nw->output_count < 1) report_error("ASM %s has no outputs\n", name);
    if (nw->io_count > 0) report_error("ASM %s has declared ioputs\n", name);

    // Names linked earlier must go first, or dict_find could return a net of another network.
    dict_unlink_nets_and_gates();
    link_network_names(nw);
    check_clock(nw, name);
    for (gate* g : nw->gatelist) {
        // Lives for one pass of the loop, so reports from check_item are tied to this gate.
        ReportFocus focus(g);
        check_item(g);
    }
    // The netlist holds inputs, outputs and ioputs first: with two inputs, three outputs and no
    // ioputs the loop starts at index 5. The nets after them are item names, where an input count
    // of 0 means a name used but given to no item, and 2 or more a name given to several.
    const std::size_t ports = nw->input_count + nw->output_count + nw->io_count;
    for (std::size_t i = ports; i < nw->netlist.size(); ++i) {
        const net* n = nw->netlist[i];
        if (n->input_count == 0) report_error("item %s is undefined\n", n->name());
        if (n->input_count > 1) report_error("item %s is multiply defined\n", n->name());
    }
    dict_unlink_nets_and_gates();
}

// An output that no state or conditional box asserts would read 0 for
// ever, unless it is the state output, which must be named current_state.
void check_state_output(const network* nw)
{
    ReportFocus unfocused(nullptr);  // located at the output itself, not at the call
    const char* name = audit_name(nw);
    const TypeCodes& c = codes();
    std::set<const net*> asserted;
    bool states = false;
    for (const gate* g : nw->gatelist) {
        states = states || g->type == c.asm_state;
        // Unresolved names put a null pointer in the set, which matches no output.
        if ((g->type == c.asm_state || g->type == c.asm_cond) && g->attributes)
            asserted.insert(g->attributes->nets.begin(), g->attributes->nets.end());
    }
    if (!states) return;  // a machine without states is reported as such
    for (int i = 0; i < nw->output_count; ++i) {
        // Outputs follow the inputs, so with two inputs output 0 is netlist[2].
        const net* n = nw->netlist[nw->input_count + i];
        if (asserted.count(n) || std::strcmp(n->name(), "current_state") == 0) continue;
        report_error("ASM %s output %s is asserted by no state and is not the state output current_state\n", name,
                     n->name());
        report_net(Severity::error, n,
                   "output '" + std::string(n->name()) + "' of state machine '" + name +
                       "' is asserted by no state; the state output must be named 'current_state'" +
                       did_you_mean(n->name(), {"current_state"}));
    }
}

