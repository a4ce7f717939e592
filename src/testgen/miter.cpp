#include "testgen/miter.h"

#include <algorithm>

#include "testgen/dominators.h"

namespace testgen {

VectorSearch::VectorSearch(const Circuit& c, Vector fill)
    : c_(c), solver_(std::make_unique<CaDiCaL::Solver>()), good_(c.nets, 0), faulty_(c.nets, 0),
      in_cone_(c.nets, 0), position_(c.nets, 0), fill_(fill), model_(std::move(fill)), input_of_(c.nets, -1)
{
    for (std::size_t i = 0; i < c.inputs.size(); ++i) input_of_[c.inputs[i]] = static_cast<int>(i);
    true_ = fresh();
    clause({true_});
}

void VectorSearch::clause(std::initializer_list<int> lits)
{
    for (int l : lits) solver_->add(l);
    solver_->add(0);
}

void VectorSearch::clause(const std::vector<int>& lits)
{
    for (int l : lits) solver_->add(l);
    solver_->add(0);
}

// Clauses that make `out` the operation's value of `in` (literals).
void VectorSearch::define(const Op& op, int out, const std::vector<int>& in)
{
    int o = op.invert ? -out : out;
    std::size_t n = in.size();
    switch (op.kind) {
    case OpKind::copy:
        clause({-o, in[0]});
        clause({o, -in[0]});
        return;
    case OpKind::bit_and:
    case OpKind::bit_or: {
        int s = op.kind == OpKind::bit_and ? 1 : -1;  // or: and of the complements
        for (int x : in) clause({-s * o, s * x});
        solver_->add(s * o);
        for (int x : in) solver_->add(-s * x);
        solver_->add(0);
        return;
    }
    case OpKind::bit_xor: {
        int t = in[0];
        if (n == 1) {
            clause({-o, t});
            clause({o, -t});
            return;
        }
        for (std::size_t k = 1; k < n; ++k) {
            int r = k + 1 == n ? o : fresh();
            int x = in[k];
            clause({-r, t, x});
            clause({-r, -t, -x});
            clause({r, -t, x});
            clause({r, t, -x});
            t = r;
        }
        return;
    }
    default:
        // Flip-flop updates: their truth table, one clause per row.
        for (unsigned bits = 0; bits < (1u << n); ++bits) {
            for (std::size_t k = 0; k < n; ++k) solver_->add(bits >> k & 1 ? -in[k] : in[k]);
            solver_->add(op_value(op, bits) ? out : -out);
            solver_->add(0);
        }
        return;
    }
}

// The fault-free net's literal, encoding its fan-in cone on first use.
int VectorSearch::good(int net)
{
    if (good_[net]) return good_[net];
    std::vector<int>& stack = stack_;
    stack.assign(1, net);
    while (!stack.empty()) {
        int n = stack.back();
        if (good_[n]) {
            stack.pop_back();
            continue;
        }
        int d = c_.driver[n];
        if (d < 0) {
            stack.pop_back();
            if (c_.is_input[n]) {
                good_[n] = fresh();
                solver_->phase(fill_[input_of_[n]] ? good_[n] : -good_[n]);
            } else {
                bool one = std::find(c_.ones.begin(), c_.ones.end(), n) != c_.ones.end();
                good_[n] = one ? true_ : -true_;
            }
            continue;
        }
        bool ready = true;
        for (int x : c_.ops[d].in)
            if (!good_[x]) {
                stack.push_back(x);
                ready = false;
            }
        if (!ready) continue;
        stack.pop_back();
        std::vector<int>& in = good_in_;
        in.clear();
        for (int x : c_.ops[d].in) in.push_back(good_[x]);
        good_[n] = fresh();
        define(c_.ops[d], good_[n], in);
    }
    return good_[net];
}

// Encodes the faulty copy of the fault's fanout cone; returns the literal
// of "some output of the cone differs", 0 when the cone reaches no output.
int VectorSearch::faulty_cone(const Fault& f)
{
    const Op& site = c_.ops[f.op];
    cone_ops_.clear();
    std::vector<int>& nets = cone_nets_;
    fanout_cone(c_, site.out, in_cone_, nets, cone_ops_);
    std::vector<int>& observed = observed_;
    observed.clear();
    for (int n : nets)
        if (c_.observed[n]) observed.push_back(n);
    if (observed.empty()) {
        for (int n : nets) in_cone_[n] = 0;
        return 0;
    }
    std::sort(cone_ops_.begin(), cone_ops_.end());
    for (int n : nets) faulty_[n] = fresh();
    int stuck = f.value ? true_ : -true_;
    if (f.slot == static_cast<int>(site.in.size())) {
        clause({f.value ? faulty_[site.out] : -faulty_[site.out]});
    } else {
        std::vector<int>& in = cone_in_;
        in.clear();
        for (std::size_t k = 0; k < site.in.size(); ++k)
            in.push_back(static_cast<int>(k) == f.slot ? stuck : good(site.in[k]));
        define(site, faulty_[site.out], in);
    }
    for (int o : cone_ops_) {
        std::vector<int>& in = cone_in_;
        in.clear();
        for (int x : c_.ops[o].in) in.push_back(in_cone_[x] ? faulty_[x] : good(x));
        define(c_.ops[o], faulty_[c_.ops[o].out], in);
    }
    int differs = fresh();
    std::vector<int>& any = any_;
    any.assign(1, -differs);
    for (int n : observed) {
        int d = fresh(), g = good(n), b = faulty_[n];
        clause({-d, g, b});
        clause({-d, -g, -b});
        any.push_back(d);
    }
    clause(any);
    require_dominators(site.out, differs);
    for (int n : nets) in_cone_[n] = 0;
    return differs;
}

// Every path from the fault to an output passes through the site's output
// and its post-dominators: there the values must differ, and the inputs of
// a dominating and/or that the fault does not reach must let it through.
// Implied by the miter; said outright, they cut the search short.
void VectorSearch::require_dominators(int site, int act)
{
    std::vector<int>& order = order_;
    order.assign(1, site);
    for (int o : cone_ops_) order.push_back(c_.ops[o].out);
    const int sink = static_cast<int>(order.size());
    const std::vector<int> idom = immediate_post_dominators(c_, order, position_);
    for (int i = 0; i >= 0 && i < sink; i = idom[i]) {
        int n = order[i], g = good(n), b = faulty_[n];
        clause({-act, g, b});
        clause({-act, -g, -b});
        if (i == 0) continue;
        const Op& op = c_.ops[c_.driver[n]];
        if (op.kind != OpKind::bit_and && op.kind != OpKind::bit_or) continue;
        for (int x : op.in)
            if (!in_cone_[x]) clause({-act, op.kind == OpKind::bit_and ? good(x) : -good(x)});
    }
}

int VectorSearch::encode(const Fault& f)
{
    if (f.op < 0) return 0;
    int act = faulty_cone(f);
    if (!act) return 0;
    // The fault must be excited: the pin's fault-free value is the other one.
    const Op& site = c_.ops[f.op];
    int pin = good(f.slot == static_cast<int>(site.in.size()) ? site.out : site.in[f.slot]);
    clause({-act, f.value ? -pin : pin});
    return act;
}

int VectorSearch::try_tentatively(const std::vector<int>& acts, int conflicts)
{
    for (int act : acts) solver_->assume(act);
    if (conflicts > 0) solver_->limit("conflicts", conflicts);
    int result = solver_->solve();
    if (result != 10) return result;
    for (std::size_t i = 0; i < c_.inputs.size(); ++i) {
        int v = good_[c_.inputs[i]];
        if (v) model_[i] = solver_->val(v) > 0 ? 1 : 0;
    }
    return result;
}

void VectorSearch::keep(const std::vector<int>& acts)
{
    for (int act : acts) clause({act});
    kept_ += static_cast<int>(acts.size());
}

int VectorSearch::try_together(const std::vector<int>& acts, int conflicts)
{
    int result = try_tentatively(acts, conflicts);
    if (result == 10) keep(acts);
    return result;
}

Outcome VectorSearch::add(const Fault& f, int conflicts)
{
    int act = encode(f);
    if (!act) return Outcome::untestable;
    int result = try_together({act}, conflicts);
    if (result == 10) return Outcome::detected;
    drop(act);
    return result == 20 ? Outcome::untestable : Outcome::aborted;
}

bool VectorSearch::contradicts(const std::vector<Need>& needs) const
{
    for (Need need : needs) {
        int lit = good_[need / 2];
        if (lit && solver_->fixed(need % 2 ? -lit : lit) > 0) return true;
    }
    return false;
}

Vector VectorSearch::vector() const { return model_; }

}  // namespace testgen
