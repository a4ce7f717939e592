#include "testgen/generate.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "testgen/compact.h"
#include "testgen/necessary.h"
#include "testgen/prune.h"
#include "testgen/reduce.h"

namespace testgen {
namespace {

// Solver budget of a further class tried on a vector under construction.
constexpr int fill_conflicts = 100;
// Further classes tried together in one solver call.
constexpr std::size_t fill_group = 8;
// Solver work allowed for pruning, relative to the generation's.
constexpr double prune_share = 12;
// Batches of 64 random vectors that rate how hard each class is to detect.
constexpr int hardness_batches = 4;
// Further runs with other seeds, the smallest set kept, while the runs'
// solver work (variables, as work_ counts it) stays below this: several
// for small circuits, none for the large ones.
constexpr long restart_work = 250000;
constexpr int max_runs = 8;
// A run that builds its vectors side by side follows the first when the
// first's solver work stays below this: it costs about as much again,
// and on circuits with deep cones (multipliers) more than it gains.
constexpr long side_by_side_work = 260000;
// Solver work allowed for the local search on a side-by-side run's set,
// relative to that run's generation.
constexpr double reduce_share = 2;
// Vectors under construction at once in that run: fewer than the 64
// lanes of one simulated batch.
constexpr std::size_t side_by_side_window = 16;
static_assert(side_by_side_window < 64);

// What makes a compacted set smaller: pruning, the local search (sets of
// up to 64 vectors; larger ones are pruned), or nothing.
enum class Finish { prune, reduce, none };

class Run {
public:
    Run(const Circuit& c, const Collapsed& classes, const Settings& s)
        : c_(c), targets_(classes.targets), settings_(s), rng_(s.seed), sim_(c), needs_(c, classes.targets)
    {
        result_.chosen.assign(targets_.size(), 0);
        result_.outcome.assign(targets_.size(), Outcome::aborted);
        for (std::size_t t = 0; t < targets_.size(); ++t) {
            result_.chosen[t] = static_cast<int>(t % s.slices) == s.slice - 1;
            if (result_.chosen[t]) open_.push_back(static_cast<int>(t));
        }
        state_.assign(targets_.size(), State::open);
    }

    long work() const { return work_; }

    // Generates and compacts a set; `side_by_side`: each class goes to the
    // first of the vectors under construction it fits, instead of one
    // vector filled after another. `finish` then makes the set smaller.
    void build(const std::vector<Vector>& start, bool side_by_side = false)
    {
        if (settings_.merge.empty() && settings_.random_phase)
            random_phase();
        else
            keep_detecting(start);
        order_hardest_first();
        if (side_by_side) side_by_side_phase();
        deterministic_phase();
        for (int t : open_)
            if (state_[t] == State::detected) detected_.push_back(targets_[t]);
        result_.vectors = compact_vectors(c_, detected_, vectors_);
    }

    std::size_t size() const { return result_.vectors.size(); }

    Generated finish(Finish how)
    {
        if (how == Finish::reduce && size() <= reducible_vectors) {
            result_.vectors = reduce_vectors(c_, detected_, result_.vectors, reduce_share * work_, settings_.seed);
            // The search keeps every detection but not necessarily a
            // minimal cover: a last set cover.
            result_.vectors = compact_vectors(c_, detected_, result_.vectors);
        } else if (how != Finish::none) {
            std::vector<Vector> pruned = prune_vectors(c_, detected_, result_.vectors, prune_share * work_);
            // Changed vectors may have made others redundant: a last set cover.
            if (pruned.size() < size()) result_.vectors = compact_vectors(c_, detected_, pruned);
        }
        for (int t : open_)
            result_.outcome[t] = state_[t] == State::detected     ? Outcome::detected
                                 : state_[t] == State::untestable ? Outcome::untestable
                                                                  : Outcome::aborted;
        return result_;
    }

private:
    enum class State { open, detected, untestable, aborted };

    // Simulates the vectors against the open classes; keeps the vectors
    // that detect one; returns how many classes they detect.
    std::size_t keep_detecting(const std::vector<Vector>& vectors)
    {
        std::size_t found = 0;
        for (std::size_t base = 0; base < vectors.size(); base += 64) {
            std::uint64_t valid = sim_.load(vectors, base), useful = 0;
            for (int t : open_) {
                if (state_[t] != State::open) continue;
                std::uint64_t diff = sim_.detect(targets_[t]) & valid;
                if (!diff) continue;
                state_[t] = State::detected;
                useful |= diff & (0 - diff);
                ++found;
            }
            for (; useful; useful &= useful - 1) vectors_.push_back(vectors[base + __builtin_ctzll(useful)]);
        }
        return found;
    }

    // Sorts the open classes by how many of a fixed set of random vectors
    // detect them, fewest first: the hard ones become targets early, and
    // the untestable among them are proven before any vector tries them
    // as further classes.
    void order_hardest_first()
    {
        std::mt19937_64 rng(settings_.seed ^ 0x5eed);
        std::vector<Vector> batch(64, Vector(c_.inputs.size()));
        std::vector<int> hits(targets_.size(), 0);
        for (int round = 0; round < hardness_batches; ++round) {
            for (Vector& v : batch)
                for (char& bit : v) bit = static_cast<char>(rng() & 1);
            sim_.load(batch, 0);
            for (int t : open_)
                if (state_[t] == State::open) hits[t] += __builtin_popcountll(sim_.detect(targets_[t]));
        }
        std::stable_sort(open_.begin(), open_.end(), [&](int a, int b) { return hits[a] < hits[b]; });
    }

    // Batches of 64 random vectors until a batch finds almost nothing.
    void random_phase()
    {
        std::size_t quiet = 0;
        while (quiet < 2) {
            std::vector<Vector> batch(64, Vector(c_.inputs.size()));
            for (Vector& v : batch) v = random_vector();
            quiet = keep_detecting(batch) < 2 ? quiet + 1 : 0;
        }
    }

    Vector random_vector()
    {
        Vector v(c_.inputs.size());
        for (char& bit : v) bit = static_cast<char>(rng_() & 1);
        return v;
    }

    // Adds the requirements of the open classes after the i-th to the
    // vector while they fit. A class the vector already detects costs no
    // solver call: it is likely to stay detected, and the simulation of
    // the finished vector tells.
    void fill_vector(VectorSearch& search, std::size_t i)
    {
        std::vector<Vector> now{search.vector()};
        sim_.load(now, 0);
        int failures = 0;
        std::size_t j = i + 1;
        while (j < open_.size() && failures < settings_.fill) {
            // A group of classes the vector does not detect yet, tried
            // together first and one by one when they do not fit at once.
            std::vector<int> acts;
            for (; j < open_.size() && acts.size() < fill_group; ++j) {
                int u = open_[j];
                if (state_[u] != State::open || (sim_.detect(targets_[u]) & 1)) continue;
                // Ruled out without search: not counted as a failure.
                if (search.contradicts(needs_(u))) continue;
                if (int act = search.encode(targets_[u]))
                    acts.push_back(act);
                else
                    ++failures;
            }
            if (acts.empty()) continue;
            bool fitted = search.try_together(acts, fill_conflicts) == 10;
            if (fitted) failures = 0;
            for (std::size_t k = 0; !fitted && k < acts.size(); ++k) {
                if (failures >= settings_.fill || search.try_together({acts[k]}, fill_conflicts) != 10) {
                    search.drop(acts[k]);
                    ++failures;
                    continue;
                }
                failures = 0;
            }
            now[0] = search.vector();
            sim_.load(now, 0);
        }
    }

    // A new vector's search with the class as its target, or none when the
    // class is untestable or the solver limit ends the search (its state
    // then says which).
    std::unique_ptr<VectorSearch> start_vector(int t)
    {
        auto search = std::make_unique<VectorSearch>(c_, random_vector());
        Outcome first = search->add(targets_[t], static_cast<int>(std::min<long>(settings_.conflicts, INT_MAX)));
        if (first == Outcome::detected) return search;
        state_[t] = first == Outcome::untestable ? State::untestable : State::aborted;
        return nullptr;
    }

    void deterministic_phase()
    {
        for (std::size_t i = 0; i < open_.size(); ++i) {
            int t = open_[i];
            if (state_[t] != State::open) continue;
            std::unique_ptr<VectorSearch> search = start_vector(t);
            if (!search) continue;
            fill_vector(*search, i);
            work_ += search->variables();
            std::vector<Vector> one{search->vector()};
            keep_detecting(one);
            if (state_[t] != State::detected) state_[t] = State::aborted;  // cannot happen: the model detects it
        }
    }

    // The vectors under construction, a solver each.
    struct Open {
        std::vector<std::unique_ptr<VectorSearch>> searches;
        std::uint64_t lanes() const { return (std::uint64_t{1} << searches.size()) - 1; }
        std::vector<Vector> vectors() const
        {
            std::vector<Vector> all;
            for (const auto& s : searches) all.push_back(s->vector());
            return all;
        }
    };

    // Puts the class on the first open vector it fits; a class the open
    // vectors already detect is left for the final simulation; a class
    // that fits none starts a new vector, which closes the oldest when
    // the window is full. The simulator holds the open vectors before and
    // after.
    void place(Open& open, int t)
    {
        if (sim_.detect(targets_[t]) & open.lanes()) return;
        for (const auto& s : open.searches) {
            if (s->contradicts(needs_(t))) continue;
            int act = s->encode(targets_[t]);
            if (!act) break;
            if (s->try_together({act}, fill_conflicts) == 10) {
                sim_.load(open.vectors(), 0);
                return;
            }
            s->drop(act);
        }
        std::unique_ptr<VectorSearch> search = start_vector(t);
        if (!search) return;
        if (open.searches.size() == side_by_side_window) {
            std::vector<Vector> oldest{open.searches.front()->vector()};
            work_ += open.searches.front()->variables();
            open.searches.erase(open.searches.begin());
            keep_detecting(oldest);
        }
        open.searches.push_back(std::move(search));
        sim_.load(open.vectors(), 0);
    }

    // Builds vectors side by side, hardest classes first. A class left
    // because a vector detected it may be lost when that vector takes
    // further requirements: passes repeat while the open vectors miss a
    // class; what is still open after them goes to the one-by-one phase.
    void side_by_side_phase()
    {
        constexpr int passes = 4;
        Open open;
        for (int pass = 0; pass < passes; ++pass) {
            for (int t : open_)
                if (state_[t] == State::open) place(open, t);
            if (open.searches.empty()) break;
            bool missed = false;
            for (int t : open_)
                if (state_[t] == State::open && !(sim_.detect(targets_[t]) & open.lanes())) missed = true;
            if (!missed) break;
        }
        for (const auto& s : open.searches) work_ += s->variables();
        keep_detecting(open.vectors());
    }

    const Circuit& c_;
    const std::vector<Fault>& targets_;
    const Settings& settings_;
    std::mt19937_64 rng_;
    FaultSimulator sim_;
    NeedsOf needs_;  // per class
    std::vector<int> open_;  // the chosen classes, in order
    std::vector<State> state_;
    std::vector<Vector> vectors_;
    std::vector<Fault> detected_;
    Generated result_;
    long work_ = 0;  // solver variables of all searches
};

}  // namespace

Generated generate(const Circuit& c, const Collapsed& classes, const Settings& settings, std::vector<Vector> start)
{
    auto aborted = [](const Generated& g) { return std::count(g.outcome.begin(), g.outcome.end(), Outcome::aborted); };
    auto better = [&](const Generated& g, const Generated& than) {
        return aborted(g) < aborted(than) || (aborted(g) == aborted(than) && g.vectors.size() < than.vectors.size());
    };
    Run first(c, classes, settings);
    first.build(start);
    long work = first.work();
    // Run k (seed + k) follows while the runs before it did little work;
    // the odd ones build side by side, the first of them after a run of
    // moderate work too. Without dynamic compaction (--fill 0) every run
    // fills one vector after another.
    const bool packs = settings.fill > 0;
    auto follows = [&](int k) {
        return k < max_runs && (k == 1 && packs ? work < side_by_side_work : work + work / k < restart_work);
    };
    // After a first run of moderate work (too much for several runs), the
    // side-by-side runs' sets are reduced by local search, which does
    // better from there than pruning either run; the first run's set is
    // then left as it is.
    const bool moderate = packs && work >= restart_work / 2 && work < side_by_side_work;
    Generated best = first.finish(moderate && first.size() <= reducible_vectors ? Finish::none : Finish::prune);
    const int threads = settings.threads > 0 ? settings.threads
                                             : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // With threads the next runs go at once, and those the rule does not
    // reach are dropped: the result is one thread's.
    int k = 1;
    while (follows(k)) {
        const int batch = std::min(threads, max_runs - k);
        std::vector<std::optional<Generated>> results(static_cast<std::size_t>(batch));
        std::vector<long> works(static_cast<std::size_t>(batch), 0);
        auto run_one = [&](int j) {
            Settings other = settings;
            other.seed = settings.seed + static_cast<unsigned long>(k + j);
            Run again(c, classes, other);
            const bool side_by_side = packs && (k + j) % 2 == 1;
            again.build(start, side_by_side);
            results[static_cast<std::size_t>(j)] = again.finish(moderate && side_by_side ? Finish::reduce : Finish::prune);
            works[static_cast<std::size_t>(j)] = again.work();
        };
        std::vector<std::thread> helpers;
        for (int j = 1; j < batch; ++j) helpers.emplace_back(run_one, j);
        run_one(0);
        for (std::thread& t : helpers) t.join();
        for (int j = 0; j < batch && follows(k); ++j, ++k) {
            Generated& g = *results[static_cast<std::size_t>(j)];
            work += works[static_cast<std::size_t>(j)];
            if (better(g, best)) best = std::move(g);
        }
    }
    return best;
}

}  // namespace testgen
