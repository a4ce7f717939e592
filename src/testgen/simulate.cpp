/*
 * Evaluates the circuit for up to 64 vectors at once, one bit lane each, and finds the lanes in
 * which a fault reaches an observed net. A load has to come first: it fills good_ and copies it to
 * bad_. Each detect then changes bad_ only where the fault's effect spreads and restores it before
 * returning, so many faults can follow one load. Callers mask the result with load's return value,
 * because unused lanes simulate all-zero inputs and can show differences too.
 */
#include "testgen/simulate.h"

namespace testgen {

FaultSimulator::FaultSimulator(const Circuit& c)
    : c_(c), good_(c.nets, 0), bad_(c.nets, 0), queued_(c.ops.size(), 0)
{
}

// Input slot `forced` reads as `value` instead of its net's word, so a fault on one pin leaves the
// net's other readers alone; -1 matches no slot.
std::uint64_t FaultSimulator::eval(int o, const std::vector<std::uint64_t>& w, int forced, std::uint64_t value) const
{
    const Op& op = c_.ops[o];
    auto in = [&](std::size_t k) { return static_cast<int>(k) == forced ? value : w[op.in[k]]; };
    std::uint64_t v = in(0);
    switch (op.kind) {
    case OpKind::copy: break;
    case OpKind::bit_and: for (std::size_t k = 1; k < op.in.size(); ++k) v &= in(k); break;
    case OpKind::bit_or: for (std::size_t k = 1; k < op.in.size(); ++k) v |= in(k); break;
    case OpKind::bit_xor: for (std::size_t k = 1; k < op.in.size(); ++k) v ^= in(k); break;
    case OpKind::d_next: v = (in(0) & in(1)) | (in(2) & ~in(1)); break;
    case OpKind::rs_next: v = in(0) | (in(2) & ~in(1)); break;
    // With in(2) at 0 a lane keeps in(3); with in(0), in(1) and in(2) all 1 it becomes the inverse
    // of in(3).
    case OpKind::jk_next: v = (in(3) & (~in(1) | ~in(2))) | (~in(3) & in(0) & in(2)); break;
    case OpKind::t_next: v = (in(2) & (~in(0) | ~in(1))) | (~in(2) & in(0) & in(1)); break;
    }
    return op.invert ? ~v : v;
}

std::uint64_t FaultSimulator::load(const std::vector<Vector>& vectors, std::size_t first)
{
    std::size_t lanes = std::min<std::size_t>(64, vectors.size() - first);
    std::fill(good_.begin(), good_.end(), 0);
    for (int n : c_.ones) good_[n] = ~std::uint64_t{0};
    for (std::size_t i = 0; i < c_.inputs.size(); ++i) {
        std::uint64_t w = 0;
        for (std::size_t k = 0; k < lanes; ++k) w |= std::uint64_t(vectors[first + k][i] & 1) << k;
        good_[c_.inputs[i]] = w;
    }
    for (std::size_t o = 0; o < c_.ops.size(); ++o) good_[c_.ops[o].out] = eval(static_cast<int>(o), good_, -1, 0);
    bad_ = good_;
    // A shift by 64 would be undefined, hence the separate case; 3 lanes give binary 111.
    return lanes == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lanes) - 1;
}

std::uint64_t FaultSimulator::detect(const Fault& f)
{
    if (f.op < 0) return 0;
    const Op& op = c_.ops[f.op];
    std::uint64_t forced = f.value ? ~std::uint64_t{0} : 0;
    // A slot equal to the number of inputs means the output itself is stuck.
    std::uint64_t value = f.slot == static_cast<int>(op.in.size()) ? forced : eval(f.op, good_, f.slot, forced);
    if (value == good_[op.out]) return 0;
    auto change = [&](int net, std::uint64_t v) {
        bad_[net] = v;
        touched_.push_back(net);
        for (auto [reader, slot] : c_.readers[net])
            if (!queued_[reader]) {
                queued_[reader] = 1;
                // The lowest index comes out first, so an operation is evaluated after the changed
                // operations before it, and queued_ keeps it from entering twice.
                heap_.push(reader);
            }
    };
    change(op.out, value);
    while (!heap_.empty()) {
        int o = heap_.top();
        heap_.pop();
        queued_[o] = 0;
        std::uint64_t v = eval(o, bad_, -1, 0);
        if (v != bad_[c_.ops[o].out]) change(c_.ops[o].out, v);
    }
    std::uint64_t diff = 0;
    for (int net : touched_) {
        if (c_.observed[net]) diff |= bad_[net] ^ good_[net];
        bad_[net] = good_[net];
    }
    touched_.clear();
    return diff;
}

std::vector<long> first_detections(const Circuit& c, const std::vector<Vector>& vectors,
                                   const std::vector<Fault>& faults)
{
    std::vector<long> first(faults.size(), -1);
    FaultSimulator sim(c);
    for (std::size_t base = 0; base < vectors.size(); base += 64) {
        std::uint64_t valid = sim.load(vectors, base);
        for (std::size_t f = 0; f < faults.size(); ++f) {
            if (first[f] >= 0) continue;
            std::uint64_t diff = sim.detect(faults[f]) & valid;
            // Batches go in ascending order and the lowest set bit is the earliest lane: base 64
            // with lane 3 gives vector 67.
            if (diff) first[f] = static_cast<long>(base) + __builtin_ctzll(diff);
        }
    }
    return first;
}

}  // namespace testgen
