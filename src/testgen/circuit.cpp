#include "testgen/circuit.h"

namespace testgen {

using funcgen::FaultOpKind;

namespace {

OpKind kind_of(FaultOpKind k)
{
    switch (k) {
    case FaultOpKind::bit_and: return OpKind::bit_and;
    case FaultOpKind::bit_or: return OpKind::bit_or;
    case FaultOpKind::bit_xor: return OpKind::bit_xor;
    case FaultOpKind::d_update: return OpKind::d_next;
    case FaultOpKind::rs_update: return OpKind::rs_next;
    case FaultOpKind::jk_update: return OpKind::jk_next;
    case FaultOpKind::t_update: return OpKind::t_next;
    default: return OpKind::copy;
    }
}

}  // namespace

Circuit build_circuit(const funcgen::FaultPlan& plan)
{
    Circuit c;
    // State s is net nets+s; its next state nets+states+s.
    c.nets = plan.nets + 2 * plan.states;
    c.inputs = plan.inputs;
    c.primary_inputs = static_cast<int>(plan.inputs.size());
    c.outputs = plan.outputs;
    c.primary_outputs = static_cast<int>(plan.outputs.size());
    for (int s = 0; s < plan.states; ++s) {
        c.inputs.push_back(plan.nets + s);
        c.outputs.push_back(plan.nets + plan.states + s);
    }
    for (const funcgen::FaultOp& p : plan.ops) {
        Op op;
        op.kind = kind_of(p.kind);
        op.invert = p.invert;
        op.in = p.in;
        op.out = p.out;
        if (p.kind == FaultOpKind::state_out) {
            op.in = {plan.nets + p.state};
        } else if (p.out < 0) {
            op.in.push_back(plan.nets + p.state);
            op.out = plan.nets + plan.states + p.state;
        }
        c.ops.push_back(op);
    }
    c.driver.assign(c.nets, -1);
    c.readers.resize(c.nets);
    c.observed.assign(c.nets, 0);
    c.is_input.assign(c.nets, 0);
    for (std::size_t o = 0; o < c.ops.size(); ++o) {
        c.driver[c.ops[o].out] = static_cast<int>(o);
        for (std::size_t k = 0; k < c.ops[o].in.size(); ++k)
            c.readers[c.ops[o].in[k]].emplace_back(static_cast<int>(o), static_cast<int>(k));
    }
    for (int n : c.outputs) c.observed[n] = 1;
    for (int n : c.inputs) c.is_input[n] = 1;
    for (int n : plan.all_ones)
        if (c.driver[n] < 0 && !c.is_input[n]) c.ones.push_back(n);
    return c;
}

Fault model_fault(const funcgen::FaultPlan& plan, const Circuit& c, const funcgen::StuckFault& f)
{
    if (f.op < 0) return {-1, 0, f.value};
    bool output = f.slot == static_cast<int>(plan.ops[f.op].in.size());
    return {f.op, output ? static_cast<int>(c.ops[f.op].in.size()) : f.slot, f.value};
}

bool op_value(const Op& op, unsigned bits)
{
    auto bit = [&](int k) { return (bits >> k & 1) != 0; };
    bool v = bit(0);
    switch (op.kind) {
    case OpKind::copy: break;
    case OpKind::bit_and: for (std::size_t k = 1; k < op.in.size(); ++k) v = v && bit(k); break;
    case OpKind::bit_or: for (std::size_t k = 1; k < op.in.size(); ++k) v = v || bit(k); break;
    case OpKind::bit_xor: for (std::size_t k = 1; k < op.in.size(); ++k) v = v != bit(k); break;
    case OpKind::d_next: v = bit(1) ? bit(0) : bit(2); break;
    case OpKind::rs_next: v = bit(0) || (bit(2) && !bit(1)); break;
    case OpKind::jk_next: v = bit(2) ? (bit(3) ? !bit(1) : bit(0)) : bit(3); break;
    case OpKind::t_next: v = bit(1) && bit(0) ? !bit(2) : bit(2); break;
    }
    return op.invert ? !v : v;
}

}  // namespace testgen
