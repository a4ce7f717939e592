#include "testgen/compact.h"

#include <algorithm>
#include <cstdint>
#include <queue>

namespace testgen {
namespace {

using Bits = std::vector<std::uint64_t>;

// Vectors kept by simulating them last to first with fault dropping.
std::vector<std::size_t> reverse_order_pass(const Circuit& c, const std::vector<Fault>& faults,
                                            const std::vector<Vector>& vectors)
{
    std::vector<Vector> reversed(vectors.rbegin(), vectors.rend());
    std::vector<long> first = first_detections(c, reversed, faults);
    std::vector<char> needed(vectors.size(), 0);
    for (long k : first)
        if (k >= 0) needed[vectors.size() - 1 - k] = 1;
    std::vector<std::size_t> kept;
    for (std::size_t v = 0; v < vectors.size(); ++v)
        if (needed[v]) kept.push_back(v);
    return kept;
}

// Per vector, the faults it detects (a bit per fault).
std::vector<Bits> detection_matrix(const Circuit& c, const std::vector<Fault>& faults, const std::vector<Vector>& vectors)
{
    std::vector<Bits> rows(vectors.size(), Bits((faults.size() + 63) / 64, 0));
    FaultSimulator sim(c);
    for (std::size_t base = 0; base < vectors.size(); base += 64) {
        std::uint64_t valid = sim.load(vectors, base);
        for (std::size_t f = 0; f < faults.size(); ++f)
            for (std::uint64_t diff = sim.detect(faults[f]) & valid; diff; diff &= diff - 1)
                rows[base + __builtin_ctzll(diff)][f / 64] |= std::uint64_t{1} << (f % 64);
    }
    return rows;
}

std::size_t count_new(const Bits& row, const Bits& covered)
{
    std::size_t n = 0;
    for (std::size_t w = 0; w < row.size(); ++w) n += __builtin_popcountll(row[w] & ~covered[w]);
    return n;
}

// A small cover of the detected faults: vectors that alone detect some
// fault, then the vector that adds most, then drop any vector whose
// faults the rest also detect.
std::vector<char> set_cover(const std::vector<Bits>& rows, std::size_t faults)
{
    std::size_t words = (faults + 63) / 64;
    std::vector<int> detectors(faults, 0);
    std::vector<int> only(faults, -1);
    for (std::size_t v = 0; v < rows.size(); ++v)
        for (std::size_t f = 0; f < faults; ++f)
            if (rows[v][f / 64] >> (f % 64) & 1) {
                ++detectors[f];
                only[f] = static_cast<int>(v);
            }
    std::vector<char> chosen(rows.size(), 0);
    Bits covered(words, 0), all(words, 0);
    auto take = [&](std::size_t v) {
        chosen[v] = 1;
        for (std::size_t w = 0; w < words; ++w) covered[w] |= rows[v][w];
    };
    for (std::size_t f = 0; f < faults; ++f)
        if (detectors[f] == 1 && !chosen[only[f]]) take(only[f]);
    for (const Bits& row : rows)
        for (std::size_t w = 0; w < words; ++w) all[w] |= row[w];
    // Lazy greedy: a vector's gain only falls as the cover grows.
    std::priority_queue<std::pair<std::size_t, std::size_t>> gains;
    for (std::size_t v = 0; v < rows.size(); ++v)
        if (!chosen[v]) gains.emplace(count_new(rows[v], covered), rows.size() - 1 - v);
    while (covered != all && !gains.empty()) {
        auto [gain, key] = gains.top();
        gains.pop();
        std::size_t v = rows.size() - 1 - key;
        std::size_t now = count_new(rows[v], covered);
        if (now == 0) continue;
        if (now < gain) {
            gains.emplace(now, key);
            continue;
        }
        take(v);
    }
    // Redundant vectors, the ones with least alone-detected faults first.
    std::vector<int> count(faults, 0);
    for (std::size_t v = 0; v < rows.size(); ++v)
        if (chosen[v])
            for (std::size_t f = 0; f < faults; ++f) count[f] += rows[v][f / 64] >> (f % 64) & 1;
    for (std::size_t v = rows.size(); v-- > 0;) {
        if (!chosen[v]) continue;
        bool needed = false;
        for (std::size_t f = 0; f < faults && !needed; ++f) needed = (rows[v][f / 64] >> (f % 64) & 1) && count[f] < 2;
        if (needed) continue;
        chosen[v] = 0;
        for (std::size_t f = 0; f < faults; ++f) count[f] -= rows[v][f / 64] >> (f % 64) & 1;
    }
    return chosen;
}

}  // namespace

std::vector<Vector> compact_vectors(const Circuit& c, const std::vector<Fault>& faults, const std::vector<Vector>& vectors)
{
    std::vector<Vector> kept;
    for (std::size_t v : reverse_order_pass(c, faults, vectors)) kept.push_back(vectors[v]);
    std::vector<char> chosen = set_cover(detection_matrix(c, faults, kept), faults.size());
    std::vector<Vector> result;
    for (std::size_t v = 0; v < kept.size(); ++v)
        if (chosen[v]) result.push_back(kept[v]);
    return result;
}

}  // namespace testgen
