#include "check/loops.h"
#include "funcgen/faultplan.h"

#include <set>
#include <unordered_map>

#include "frontend/faultkinds.h"
#include "funcgen/bitplan.h"
#include "funcgen/schedule.h"
#include "model/globals.h"
#include "model/program.h"

namespace funcgen {
namespace {

using NetWords = std::unordered_map<const net*, int>;

bool one_bit_pins(const gate* g)
{
    for (const net* n : g->pins)
        if (!n || n->width != 1) return false;
    return true;
}

// Plain flip-flops of one bit: no second clock, set or clear.
bool fits_flipflop(const gate* g)
{
    bool plain = g->type == gt::DFF || g->type == gt::RSFF || g->type == gt::JKFF || g->type == gt::TFF;
    int inputs = g->type == gt::JKFF ? 3 : 2;
    return plain && g->input_count == inputs && g->output_count <= 2 && one_bit_pins(g);
}

bool fits_gate(const gate* g) { return (fits_bit_gate(g) && one_bit_pins(g)) || fits_flipflop(g); }

FaultOp simple_op(const gate* g, const NetWords& word)
{
    BitOp b = bit_op(g, word);
    FaultOp op;
    op.kind = b.kind == BitOpKind::bit_and  ? FaultOpKind::bit_and
              : b.kind == BitOpKind::bit_or ? FaultOpKind::bit_or
              : b.kind == BitOpKind::bit_xor ? FaultOpKind::bit_xor
                                             : FaultOpKind::copy;
    op.invert = b.invert;
    op.out = b.out;
    op.in = b.in;
    for (std::size_t k = 0; k < b.in.size(); ++k) op.pins.push_back(static_cast<int>(k));
    op.out_pin = g->input_count;
    op.source = g;
    return op;
}

FaultOp update_op(const gate* g, int state, const NetWords& word)
{
    FaultOp op;
    op.kind = g->type == gt::DFF    ? FaultOpKind::d_update
              : g->type == gt::RSFF ? FaultOpKind::rs_update
              : g->type == gt::JKFF ? FaultOpKind::jk_update
                                    : FaultOpKind::t_update;
    op.state = state;
    for (int k = 0; k < g->input_count; ++k) {
        op.in.push_back(word.at(g->pins[k]));
        op.pins.push_back(k);
    }
    op.source = g;
    return op;
}

// The fault list: the declared stuck-at faults, or every pin's when none
// is declared.
std::vector<StuckFault> fault_list(const network* nw)
{
    std::vector<StuckFault> list;
    if (nw->fault_count == 0 || !nw->faults) {
        for (const gate* g : nw->gatelist)
            for (int pin = 0; pin < g->input_count + g->output_count; ++pin)
                for (int value = 0; value < 2; ++value) {
                    bool output = pin >= g->input_count;
                    list.push_back({g, output, output ? pin - g->input_count + 1 : pin + 1, value});
                }
        return list;
    }
    std::set<std::string> left_out;
    const fault* f = nw->faults;
    for (int i = 0; i < nw->fault_count && f; ++i, f = f->next) {
        if (f->type != 1 && f->type != 2) {
            const char* kind = listed_fault_kind(f->type);
            std::string name = kind ? kind : f->kind_word;
            if (left_out.insert(name).second)
                std::fprintf(stderr, "Faults of kind %s are not simulated\n", name.c_str());
            continue;
        }
        const gate* g = f->gate;
        int count = g ? (f->dir ? g->output_count : g->input_count) : 0;
        if (!g || f->pos < 1 || f->pos > count) {
            std::fprintf(stderr, "Fault on gate %s pin %s%d: no such pin, not simulated\n",
                         g ? g->name() : f->gatename.c_str(), f->dir ? "o" : "i", f->pos);
            continue;
        }
        list.push_back({g, f->dir != 0, f->pos, f->type - 1});
    }
    return list;
}

// Binds each fault to the operation that reads or writes its pin.
void bind_faults(FaultPlan& plan)
{
    std::unordered_map<const gate*, std::vector<int>> ops_of;
    for (std::size_t o = 0; o < plan.ops.size(); ++o) ops_of[plan.ops[o].source].push_back(static_cast<int>(o));
    for (StuckFault& f : plan.faults) {
        int pin = f.output ? f.source->input_count + f.pin - 1 : f.pin - 1;
        for (int o : ops_of[f.source]) {
            const FaultOp& op = plan.ops[o];
            if (op.out_pin == pin) {
                f.op = o;
                f.slot = static_cast<int>(op.in.size());
            }
            for (std::size_t k = 0; k < op.pins.size(); ++k)
                if (op.pins[k] == pin) {
                    f.op = o;
                    f.slot = static_cast<int>(k);
                }
        }
    }
}

}  // namespace

FaultPlan plan_faults(network* nw, const char* user)
{
    FaultPlan plan;
    for (const gate* g : nw->gatelist) {
        if (!fits_gate(g)) {
            std::fprintf(stderr, "%s does not handle gate %s: only one-bit simple gates and flip-flops\n", user,
                         g->name());
            cktbad = 1;
            return plan;
        }
    }
    NetWords word;
    for (const net* n : nw->netlist) word.emplace(n, static_cast<int>(word.size()));
    plan.nets = static_cast<int>(word.size());
    for (int i = 0; i < nw->input_count; ++i) plan.inputs.push_back(word.at(nw->inputs()[i]));
    for (int i = 0; i < nw->output_count; ++i) plan.outputs.push_back(word.at(nw->outputs()[i]));

    // Flip-flop outputs come from the previous step's state before any gate
    // runs; the update follows once its inputs are ready.
    Schedule schedule(nw);
    std::unordered_map<const gate*, int> state_of;
    for (gate* g : nw->gatelist) {
        if (!is_flipflop(g->type)) continue;
        int state = plan.states++;
        state_of[g] = state;
        for (int k = 0; k < g->output_count; ++k) {
            FaultOp op;
            op.kind = FaultOpKind::state_out;
            op.invert = k == 1;
            op.state = state;
            op.out = word.at(g->pins[g->input_count + k]);
            op.out_pin = g->input_count + k;
            op.source = g;
            plan.ops.push_back(op);
            schedule.release(g->pins[g->input_count + k]);
        }
    }
    std::size_t written = 0;
    while (gate* g = schedule.next()) {
        bool storage = is_flipflop(g->type);
        if (settle_ready_gate(g)) plan.ops.push_back(storage ? update_op(g, state_of.at(g), word) : simple_op(g, word));
        g->mark = MARK_WRITTEN;
        ++written;
        if (!storage) schedule.release(g->pins[g->input_count]);
    }
    if (written != nw->gatelist.size()) {
        for (const gate* g : nw->gatelist)
            if (g->mark != MARK_WRITTEN) {
                std::fprintf(stderr, "NW %s, No code generated for gate %s\n", nw->name(), g->name());
                report_gate_loop(nw, [](const gate* h) { return h->mark != MARK_WRITTEN; });
                break;
            }
        cktbad = 1;
        return plan;
    }
    for (std::size_t i = 0; i < nw->netlist.size(); ++i) {
        const net* n = nw->netlist[i];
        if ((n->flags & CONE) || ((n->flags & ACTIVE_LOW) && !(n->flags & CZERO)))
            plan.all_ones.push_back(static_cast<int>(i));
    }
    plan.faults = fault_list(nw);
    bind_faults(plan);
    return plan;
}

}  // namespace funcgen
