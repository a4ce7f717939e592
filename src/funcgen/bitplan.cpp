/*
 * Turns a network of one-bit simple gates into a list of word operations, or gives no plan when
 * the network does not qualify. Nets are numbered first; the schedule then hands out the gates,
 * and those that still need computing become operations on these numbers, in schedule order.
 * Planning marks gates as written, even when it then fails on an incomplete schedule, so it is not
 * a read-only query.
 */
#include "funcgen/bitplan.h"

#include <unordered_map>

#include "funcgen/schedule.h"
#include "model/program.h"

namespace funcgen {

bool fits_bit_gate(const gate* g)
{
    switch (g->type) {
    case gt::AND: case gt::OR: case gt::NAND: case gt::NOR: case gt::XOR: case gt::XNOR:
    case gt::NOT: case gt::BUFI: case gt::BUF: case gt::BUFF:
        break;
    default:
        return false;
    }
    // The conversion in bit_op reads pins[0] and takes pins[input_count] as the one output, so
    // both must exist.
    if (g->input_count < 1 || g->output_count != 1) return false;
    for (const net* n : g->pins)
        if (!n) return false;
    return true;
}

BitOp bit_op(const gate* g, const std::unordered_map<const net*, int>& word)
{
    BitOp op;
    op.source = g;
    switch (g->type) {
    case gt::AND: op.kind = BitOpKind::bit_and; break;
    case gt::OR: op.kind = BitOpKind::bit_or; break;
    case gt::XOR: op.kind = BitOpKind::bit_xor; break;
    case gt::NAND: op.kind = BitOpKind::bit_and; op.invert = true; break;
    case gt::NOR: op.kind = BitOpKind::bit_or; op.invert = true; break;
    case gt::XNOR: op.kind = BitOpKind::bit_xor; op.invert = true; break;
    // The kind is left at its default, which makes these an inverted copy.
    case gt::NOT: case gt::BUFI: op.invert = true; break;
    default: break;  // the buffers copy
    }
    // Inverters and buffers read their first input only.
    int reads = op.kind == BitOpKind::copy ? 1 : g->input_count;
    for (int i = 0; i < reads; ++i) op.in.push_back(word.at(g->pins[i]));
    op.out = word.at(g->pins[g->input_count]);
    return op;
}

bool fits_bit_parallel(const network* nw)
{
    for (const net* n : nw->netlist)
        if (n->width > 1) return false;
    for (const gate* g : nw->gatelist)
        if (!fits_bit_gate(g)) return false;
    return true;
}

std::optional<BitPlan> plan_bit_parallel(network* nw)
{
    if (!fits_bit_parallel(nw)) return std::nullopt;
    BitPlan plan;
    std::unordered_map<const net*, int> word;
    word.reserve(nw->netlist.size());
    for (const net* n : nw->netlist) word.emplace(n, static_cast<int>(word.size()));
    plan.words = static_cast<int>(word.size());
    for (int i = 0; i < nw->input_count; ++i) plan.inputs.push_back(word.at(nw->inputs()[i]));
    for (int i = 0; i < nw->output_count; ++i) plan.outputs.push_back(word.at(nw->outputs()[i]));

    Schedule schedule(nw);
    std::size_t written = 0;
    while (gate* g = schedule.next()) {
        if (settle_ready_gate(g)) plan.ops.push_back(bit_op(g, word));
        // A gate that needs no operation is still marked, counted and released, or the count below
        // would fall short.
        g->mark = MARK_WRITTEN;
        ++written;
        schedule.release(g->pins[g->input_count]);
    }
    // Gates that the schedule never handed out leave the count short, and a partial plan is not
    // returned.
    if (written != nw->gatelist.size()) return std::nullopt;

    // Nets start as the standard code declares them; a net that no gate
    // writes keeps that value.
    for (std::size_t i = 0; i < nw->netlist.size(); ++i) {
        const net* n = nw->netlist[i];
        // CONE wins over CZERO, which only cancels the one that ACTIVE_LOW implies.
        bool one = (n->flags & CONE) || ((n->flags & ACTIVE_LOW) && !(n->flags & CZERO));
        if (one && word.at(n) == static_cast<int>(i)) plan.all_ones.push_back(static_cast<int>(i));
    }
    return plan;
}

}  // namespace funcgen
