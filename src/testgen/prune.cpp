#include "testgen/prune.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "testgen/miter.h"
#include "testgen/necessary.h"

namespace testgen {
namespace {

// Solver budget of one placement try.
constexpr int place_conflicts = 1000;
// Vectors with more essential faults than this are not tried.
constexpr std::size_t max_essential = 16;
// Solver tries per fault to be moved.
constexpr int tries_per_fault = 6;
// Rounds over the vectors; a round that removes none ends the pruning.
constexpr int rounds = 2;
// Vectors with more essential faults than this take no further ones.
constexpr std::size_t max_host_essential = 2 * max_essential;
// Vectors offered faults: the ones with fewest essential faults (each
// keeps a solver alive).
constexpr std::size_t max_hosts = 32;

using Bits = std::vector<std::uint64_t>;

bool has(const Bits& b, int v) { return b[v / 64] >> (v % 64) & 1; }

bool detects_all(const Circuit& c, const std::vector<Fault>& faults, const std::vector<Vector>& vectors)
{
    for (long k : first_detections(c, vectors, faults))
        if (k < 0) return false;
    return true;
}

class Pruner {
public:
    Pruner(const Circuit& c, const std::vector<Fault>& faults, std::vector<Vector> vectors, double work)
        : c_(c), faults_(faults), vectors_(std::move(vectors)), needs_(c, faults_), slots_(vectors_.size()),
          removed_(vectors_.size(), 0), budget_(work)
    {
    }

    std::vector<Vector> run()
    {
        simulate_all();
        find_essential();
        for (int round = 0; round < rounds; ++round) {
            // Vectors with fewest essential faults first.
            std::vector<int> order;
            for (std::size_t v = 0; v < vectors_.size(); ++v)
                if (!removed_[v]) order.push_back(static_cast<int>(v));
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return essential_[a].size() < essential_[b].size(); });
            bool removed = false;
            for (int v : order)
                if (!removed_[v] && essential_[v].size() <= max_essential && try_remove(v)) {
                    find_essential();
                    removed = true;
                }
            if (!removed || budget_ <= 0) break;
        }
        std::vector<Vector> kept;
        for (std::size_t v = 0; v < vectors_.size(); ++v)
            if (!removed_[v]) kept.push_back(vectors_[v]);
        return kept;
    }

private:
    struct Slot {
        std::unique_ptr<VectorSearch> search;
        bool usable = false;
        std::vector<int> tentative;  // this attempt's switched-on requirements
        bool shared_added = false;   // this attempt's faults only it and the vector to go detect
    };

    // Per fault, the vectors that detect it.
    void simulate_all()
    {
        words_ = (vectors_.size() + 63) / 64;
        detectors_.assign(faults_.size(), Bits(words_, 0));
        count_.assign(faults_.size(), 0);
        FaultSimulator sim(c_);
        for (std::size_t base = 0; base < vectors_.size(); base += 64) {
            std::uint64_t valid = sim.load(vectors_, base);
            for (std::size_t f = 0; f < faults_.size(); ++f) {
                std::uint64_t diff = sim.detect(faults_[f]) & valid;
                detectors_[f][base / 64] = diff;
                count_[f] += __builtin_popcountll(diff);
            }
        }
    }

    // Each vector's essential faults.
    void find_essential()
    {
        essential_.assign(vectors_.size(), {});
        for (std::size_t f = 0; f < faults_.size(); ++f)
            if (count_[f] == 1)
                for (std::size_t w = 0; w < words_; ++w)
                    if (detectors_[f][w]) essential_[w * 64 + __builtin_ctzll(detectors_[f][w])].push_back(static_cast<int>(f));
        host_needs_.resize(vectors_.size());
        host_needs_known_.assign(vectors_.size(), 0);
        hosts_.clear();
        for (std::size_t v = 0; v < vectors_.size(); ++v)
            if (!removed_[v]) hosts_.push_back(static_cast<int>(v));
        std::stable_sort(hosts_.begin(), hosts_.end(), [&](int a, int b) { return essential_[a].size() < essential_[b].size(); });
        // Only the first hosts are offered faults; the others' solvers go.
        for (std::size_t k = max_hosts; k < hosts_.size(); ++k) {
            slots_[hosts_[k]].search.reset();
            slots_[hosts_[k]].shared_added = false;
        }
    }

    // Whether all the fault's detectors are among the marked vectors.
    bool only_among(int f, const Bits& marked) const
    {
        for (std::size_t w = 0; w < words_; ++w)
            if (detectors_[f][w] & ~marked[w]) return false;
        return true;
    }

    // The solver of a vector with its essential faults as requirements,
    // built on first use; the vector's values are its first choice.
    Slot& slot(int w)
    {
        Slot& s = slots_[w];
        if (s.search) return s;
        s.search = std::make_unique<VectorSearch>(c_, vectors_[w]);
        std::vector<int> acts;
        for (int g : essential_[w])
            if (int act = s.search->encode(faults_[g])) acts.push_back(act);
        s.usable = s.search->try_together(acts, 10 * place_conflicts) == 10;
        budget_ -= static_cast<double>(s.search->variables());
        return s;
    }

    // Switches on, for this attempt, the faults that only `v` and `w` detect.
    bool add_shared(Slot& s, int v, int w)
    {
        s.shared_added = true;
        for (std::size_t g = 0; g < faults_.size(); ++g) {
            if (count_[g] != 2 || !has(detectors_[g], v) || !has(detectors_[g], w)) continue;
            int act = s.search->encode(faults_[g]);
            if (!act) return false;
            s.tentative.push_back(act);
        }
        return true;
    }

    bool place(int f, int v)
    {
        int tries = 0;
        for (std::size_t k = 0; k < hosts_.size() && k < max_hosts && tries < tries_per_fault && budget_ > 0; ++k) {
            int w = hosts_[k];
            if (w == v || removed_[w] || essential_[w].size() > max_host_essential || clashes(f, w)) continue;
            Slot& s = slot(w);
            if (!s.usable || s.search->contradicts(needs_(f))) continue;
            if (!s.shared_added && !add_shared(s, v, w)) {
                s.usable = false;
                continue;
            }
            int act = s.search->encode(faults_[f]);
            if (!act) return false;
            ++tries;
            budget_ -= static_cast<double>(s.search->variables());
            std::vector<int> acts = s.tentative;
            acts.push_back(act);
            if (s.search->try_tentatively(acts, place_conflicts) == 10) {
                s.tentative.push_back(act);
                touched_.push_back(w);
                return true;
            }
            s.search->drop(act);
        }
        return false;
    }

    // Whether the fault needs a value the other way than one the host's
    // essential faults need: then no vector can serve them all.
    bool clashes(int f, int w)
    {
        if (!host_needs_known_[w]) {
            std::vector<Need>& all = host_needs_[w];
            all.clear();
            for (int g : essential_[w]) all.insert(all.end(), needs_(g).begin(), needs_(g).end());
            std::sort(all.begin(), all.end());
            all.erase(std::unique(all.begin(), all.end()), all.end());
            host_needs_known_[w] = 1;
        }
        for (Need n : needs_(f))
            if (std::binary_search(host_needs_[w].begin(), host_needs_[w].end(), n ^ 1)) return true;
        return false;
    }

    bool try_remove(int v)
    {
        touched_.clear();
        bool placed = true;
        for (int f : essential_[v])
            if (!place(f, v)) {
                placed = false;
                break;
            }
        std::sort(touched_.begin(), touched_.end());
        touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
        bool done = placed && confirm(v);
        for (Slot& s : slots_) {
            // Kept, or switched off for good: an open one would leave its
            // cone to every later search of the solver.
            if (done && !s.tentative.empty()) s.search->keep(s.tentative);
            if (!done)
                for (int act : s.tentative) s.search->drop(act);
            s.tentative.clear();
            s.shared_added = false;
        }
        if (!done) return false;
        removed_[v] = 1;
        slots_[v].search.reset();
        for (std::size_t f = 0; f < faults_.size(); ++f)
            if (has(detectors_[f], v)) {
                detectors_[f][v / 64] &= ~(std::uint64_t{1} << (v % 64));
                --count_[f];
            }
        // The changed vectors' detections, anew.
        std::vector<Vector> changed;
        for (int w : touched_) changed.push_back(vectors_[w] = slots_[w].search->vector());
        FaultSimulator sim(c_);
        for (std::size_t base = 0; base < changed.size(); base += 64) {
            std::uint64_t valid = sim.load(changed, base);
            for (std::size_t f = 0; f < faults_.size(); ++f) {
                std::uint64_t diff = sim.detect(faults_[f]) & valid;
                for (std::size_t k = 0; k < 64 && base + k < changed.size(); ++k) {
                    int w = touched_[base + k];
                    bool now = diff >> k & 1;
                    if (now == has(detectors_[f], w)) continue;
                    detectors_[f][w / 64] ^= std::uint64_t{1} << (w % 64);
                    count_[f] += now ? 1 : -1;
                }
            }
        }
        return true;
    }

    // Whether the changed vectors, without `v`, still detect every fault
    // that only `v` and they detected before.
    bool confirm(int v)
    {
        Bits marked(words_, 0);
        marked[v / 64] |= std::uint64_t{1} << (v % 64);
        for (int w : touched_) marked[w / 64] |= std::uint64_t{1} << (w % 64);
        std::vector<Vector> changed;
        for (int w : touched_) changed.push_back(slots_[w].search->vector());
        std::vector<Fault> at_risk;
        for (std::size_t f = 0; f < faults_.size(); ++f)
            if (only_among(static_cast<int>(f), marked)) at_risk.push_back(faults_[f]);
        return detects_all(c_, at_risk, changed);
    }

    const Circuit& c_;
    const std::vector<Fault>& faults_;
    std::vector<Vector> vectors_;
    NeedsOf needs_;
    std::vector<Slot> slots_;
    std::vector<char> removed_;
    std::size_t words_ = 0;
    std::vector<Bits> detectors_;  // per fault: the vectors that detect it
    std::vector<int> count_;       // per fault: how many
    std::vector<std::vector<int>> essential_;  // per vector: faults only it detects
    std::vector<int> touched_;
    double budget_;  // solver work left
    std::vector<std::vector<Need>> host_needs_;  // per vector: what its essential faults need
    std::vector<char> host_needs_known_;
    std::vector<int> hosts_;  // the vectors still in, in the order they are offered faults
};

}  // namespace

std::vector<Vector> prune_vectors(const Circuit& c, const std::vector<Fault>& faults, std::vector<Vector> vectors,
                                  double work)
{
    return Pruner(c, faults, std::move(vectors), work).run();
}

}  // namespace testgen
