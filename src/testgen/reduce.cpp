#include "testgen/reduce.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

#include "testgen/miter.h"
#include "testgen/necessary.h"

namespace testgen {
namespace {

// Solver budget of one try of a fault on a vector.
constexpr int try_conflicts = 200;
// Budget a try costs, as a share of its solver's variables.
constexpr double try_share = 0.05;
// Steps for which an evicted fault may not return to its vector, plus a
// random part up to as many again.
constexpr long tenure = 100;
// Evictions tried on the chosen vector before the fault goes back to
// the pool.
constexpr int evict_rounds = 4;

class Reducer {
public:
    Reducer(const Circuit& c, const std::vector<Fault>& faults, std::vector<Vector> vectors, double work,
            unsigned long seed)
        : c_(c), faults_(faults), vectors_(std::move(vectors)), sim_(c), needs_(c, faults_), rng_(seed), budget_(work)
    {
    }

    std::vector<Vector> run()
    {
        const std::size_t n = faults_.size();
        hosts_.resize(vectors_.size());
        for (Host& h : hosts_) h.alive = true;
        owner_.assign(n, -1);
        in_pool_.assign(n, 0);
        wanted_.assign(n, 0);
        incompatible_.resize(n);
        cores_.resize(n);
        mark_.assign(n, 0);
        need_mark_.assign(2 * static_cast<std::size_t>(c_.nets), 0);
        tabu_until_.assign(hosts_.size(), std::vector<long>(n, 0));
        // Only what the set detects has to stay detected; a fault only one
        // vector detects is assigned to it.
        std::uint64_t valid = sim_.load(vectors_, 0);
        for (std::size_t f = 0; f < n; ++f) {
            std::uint64_t d = sim_.detect(faults_[f]) & valid;
            wanted_[f] = d != 0;
            if (d && !(d & (d - 1))) assign(static_cast<int>(f), __builtin_ctzll(d));
        }
        std::vector<Vector> best = vectors_;
        while (budget_ > 0) {
            if (pool_.empty() && !refill()) {
                if (alive_count() < best.size()) best = alive_vectors();
                if (alive_count() <= 1) break;
                remove_smallest();
                continue;
            }
            int f = pool_.front();
            pool_.pop_front();
            in_pool_[f] = 0;
            if (owner_[f] >= 0 || detected_now(f)) continue;
            place(f);
            ++step_;
        }
        return best;
    }

private:
    struct Host {
        std::unique_ptr<VectorSearch> search;
        std::vector<int> act;         // per fault: its activation literal once encoded
        std::vector<int> assigned;    // the faults its vector must detect
        std::vector<int> need_count;  // per needed value: assigned faults that need it
        bool alive = false;
    };

    std::size_t alive_count() const
    {
        return static_cast<std::size_t>(std::count_if(hosts_.begin(), hosts_.end(), [](const Host& h) { return h.alive; }));
    }

    std::vector<Vector> alive_vectors() const
    {
        std::vector<Vector> out;
        for (std::size_t w = 0; w < hosts_.size(); ++w)
            if (hosts_[w].alive) out.push_back(vectors_[w]);
        return out;
    }

    std::uint64_t alive_mask() const
    {
        std::uint64_t m = 0;
        for (std::size_t w = 0; w < hosts_.size(); ++w)
            if (hosts_[w].alive) m |= std::uint64_t{1} << w;
        return m;
    }

    void load()
    {
        if (!stale_) return;
        valid_ = sim_.load(vectors_, 0) & alive_mask();
        stale_ = false;
    }

    bool detected_now(int f)
    {
        load();
        return (sim_.detect(faults_[f]) & valid_) != 0;
    }

    // Puts every wanted fault that no vector detects and none is assigned
    // into the pool; whether there was one. The assignments follow the
    // vectors as they are now: a fault only one vector detects is assigned
    // to it, so that its solver keeps it, and one that several detect is
    // free again.
    bool refill()
    {
        load();
        for (std::size_t f = 0; f < faults_.size(); ++f) {
            if (!wanted_[f] || in_pool_[f]) continue;
            std::uint64_t d = sim_.detect(faults_[f]) & valid_;
            if (owner_[f] < 0 && !d)
                push(static_cast<int>(f));
            else if (owner_[f] < 0 && !(d & (d - 1)))
                assign(static_cast<int>(f), __builtin_ctzll(d));
            else if (owner_[f] >= 0 && (d & (d - 1)))
                unassign(static_cast<int>(f));
        }
        return !pool_.empty();
    }

    void push(int f)
    {
        in_pool_[f] = 1;
        pool_.push_back(f);
    }

    void assign(int f, int w)
    {
        Host& h = hosts_[w];
        owner_[f] = w;
        h.assigned.push_back(f);
        if (h.need_count.empty()) h.need_count.assign(2 * static_cast<std::size_t>(c_.nets), 0);
        for (Need v : needs_(f)) ++h.need_count[v];
    }

    void unassign(int f)
    {
        Host& h = hosts_[owner_[f]];
        for (Need v : needs_(f)) --h.need_count[v];
        h.assigned.erase(std::find(h.assigned.begin(), h.assigned.end(), f));
        owner_[f] = -1;
    }

    // The fault's activation literal in the host's solver, encoded on
    // first use (0: no output sees the fault).
    int act(int w, int f)
    {
        Host& h = hosts_[w];
        if (!h.search) {
            h.search = std::make_unique<VectorSearch>(c_, vectors_[w]);
            h.act.assign(faults_.size(), 0);
        }
        if (!h.act[f]) {
            long before = h.search->variables();
            h.act[f] = h.search->encode(faults_[f]);
            budget_ -= static_cast<double>(h.search->variables() - before);
        }
        return h.act[f];
    }

    // Tries the host's assigned faults with `f`: on success the vector
    // takes the model; on failure `conflicts` gets the assigned faults
    // among the solver's failed assumptions. Solver result, 0 unknown.
    int try_on(int w, int f, std::vector<int>& conflicts)
    {
        conflicts.clear();
        std::vector<int> acts;
        for (int g : hosts_[w].assigned) acts.push_back(act(w, g));
        int a = act(w, f);
        if (!a) return 0;
        acts.push_back(a);
        VectorSearch& s = *hosts_[w].search;
        int result = s.try_tentatively(acts, try_conflicts);
        budget_ -= try_share * static_cast<double>(s.variables());
        if (result == 10) {
            vectors_[w] = s.vector();
            stale_ = true;
        } else if (result == 20) {
            for (int g : hosts_[w].assigned)
                if (s.failed(hosts_[w].act[g])) conflicts.push_back(g);
        }
        return result;
    }

    // Records that no vector detects both faults (marks `g` for the
    // placement of `f` under way).
    void learn(int f, int g)
    {
        if (mark_[g]) return;
        mark_[g] = 1;
        incompatible_[f].push_back(g);
        incompatible_[g].push_back(f);
    }

    // The smallest recorded set of faults assigned to the host that no
    // vector detects together with `f`.
    void known_conflict(int f, int w, std::vector<int>& out)
    {
        const std::vector<int>* best = nullptr;
        for (const std::vector<int>& core : cores_[f])
            if ((!best || core.size() < best->size()) &&
                std::all_of(core.begin(), core.end(), [&](int g) { return owner_[g] == w; }))
                best = &core;
        if (best) out = *best;
    }

    // Whether one of the fault's needed values is the other way than one
    // the host's assigned faults need.
    bool clashes(int f, int w)
    {
        const std::vector<int>& count = hosts_[w].need_count;
        if (count.empty()) return false;
        for (Need v : needs_(f))
            if (count[v ^ 1]) return true;
        return false;
    }

    // The host's assigned faults that need a value the other way.
    void clashing(int f, int w, std::vector<int>& out)
    {
        for (Need v : needs_(f)) need_mark_[v ^ 1] = 1;
        for (int g : hosts_[w].assigned)
            for (Need v : needs_(g))
                if (need_mark_[v]) {
                    out.push_back(g);
                    break;
                }
        for (Need v : needs_(f)) need_mark_[v ^ 1] = 0;
    }

    // Assigns the fault to the first vector that fits it, fewest assigned
    // faults first; else to the one it conflicts with least, evicting
    // those faults.
    void place(int f)
    {
        std::vector<int> order;
        for (std::size_t w = 0; w < hosts_.size(); ++w)
            if (hosts_[w].alive && tabu_until_[w][f] <= step_) order.push_back(static_cast<int>(w));
        std::shuffle(order.begin(), order.end(), rng_);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return hosts_[a].assigned.size() < hosts_[b].assigned.size(); });
        int best = -1;
        std::vector<int> best_conflicts, conflicts;
        for (int g : incompatible_[f]) mark_[g] = 1;
        for (int w : order) {
            conflicts.clear();
            for (int g : hosts_[w].assigned)
                if (mark_[g]) conflicts.push_back(g);
            if (conflicts.empty() && clashes(f, w)) {
                clashing(f, w, conflicts);
                for (int g : conflicts) learn(f, g);
            }
            if (conflicts.empty()) known_conflict(f, w, conflicts);
            if (conflicts.empty()) {
                int result = try_on(w, f, conflicts);
                if (result == 10) {
                    best = w;
                    best_conflicts.clear();
                    break;
                }
                if (result != 20) continue;
                if (conflicts.size() == 1)
                    learn(f, conflicts[0]);
                else
                    cores_[f].push_back(conflicts);
            }
            if (best < 0 || conflicts.size() < best_conflicts.size()) {
                best = w;
                best_conflicts = conflicts;
            }
        }
        for (int g : incompatible_[f]) mark_[g] = 0;
        if (best >= 0 && best_conflicts.empty()) {
            assign(f, best);
            return;
        }
        for (int round = 0; best >= 0 && round < evict_rounds; ++round) {
            for (int g : best_conflicts) {
                unassign(g);
                tabu_until_[best][g] = step_ + tenure + static_cast<long>(rng_() % (tenure + 1));
                push(g);
            }
            int result = try_on(best, f, best_conflicts);
            if (result == 10) {
                assign(f, best);
                return;
            }
            if (result != 20) break;
        }
        push(f);
    }

    // Takes out the vector with fewest assigned faults; they go to the pool.
    void remove_smallest()
    {
        int victim = -1;
        for (std::size_t w = 0; w < hosts_.size(); ++w)
            if (hosts_[w].alive && (victim < 0 || hosts_[w].assigned.size() < hosts_[victim].assigned.size()))
                victim = static_cast<int>(w);
        Host& h = hosts_[victim];
        h.alive = false;
        stale_ = true;
        for (int g : std::vector<int>(h.assigned)) {
            unassign(g);
            push(g);
        }
        h.search.reset();
        h.act = {};
        h.need_count = {};
    }

    const Circuit& c_;
    const std::vector<Fault>& faults_;
    std::vector<Vector> vectors_;  // per host, also the removed ones
    FaultSimulator sim_;
    NeedsOf needs_;
    std::mt19937_64 rng_;
    double budget_;
    std::vector<Host> hosts_;
    std::vector<int> owner_;        // per fault: the host it is assigned to, -1 none
    std::vector<char> wanted_;      // per fault: detected by the given set
    std::deque<int> pool_;          // faults looking for a host
    std::vector<char> in_pool_;
    std::vector<std::vector<long>> tabu_until_;  // per host, per fault
    std::vector<std::vector<int>> incompatible_;  // per fault: faults no vector detects with it
    std::vector<std::vector<std::vector<int>>> cores_;  // per fault: larger such sets
    std::vector<char> mark_;        // per fault: scratch
    std::vector<char> need_mark_;   // per needed value: scratch
    long step_ = 0;
    bool stale_ = true;  // the simulator does not hold the vectors
    std::uint64_t valid_ = 0;
};

}  // namespace

std::vector<Vector> reduce_vectors(const Circuit& c, const std::vector<Fault>& faults, std::vector<Vector> vectors,
                                   double work, unsigned long seed)
{
    if (vectors.size() < 2 || vectors.size() > reducible_vectors) return vectors;
    return Reducer(c, faults, std::move(vectors), work, seed).run();
}

}  // namespace testgen
