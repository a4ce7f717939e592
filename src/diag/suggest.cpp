/*
 * Finds the candidate closest to a misspelt word and phrases it as a suggestion. The search keeps
 * a best distance that can only fall, which also lets it skip candidates whose length alone rules
 * them out.
 */
#include "diag/suggest.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

char folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

int edit_distance(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size(), m = b.size();
    // Three rows of the optimal-string-alignment table.
    std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j) previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= m; ++j) {
            const int cost = folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A neighbour swap builds on the cell two rows and two columns back: "xro" against
            // "xor" costs 1, where two substitutions would cost 2.
            if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) && folded(a[i - 2]) == folded(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // Afterwards previous holds the row just filled and before the one above it; current gets
        // the oldest row to overwrite.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[m];
}

std::string nearest_word(std::string_view word, const std::vector<std::string>& candidates)
{
    // Words of one or two characters are too short to guess at.
    if (word.size() < 3) return {};
    // Seven characters allow 7 / 3 = 2 edits. Starting at limit + 1 lets the strict comparisons
    // accept distances up to the limit.
    const int limit = std::max<int>(1, static_cast<int>(word.size()) / 3);
    std::string best;
    int best_distance = limit + 1;
    for (const std::string& c : candidates) {
        // This test heeds case, so a candidate differing only in case remains, at distance 0.
        if (c == word) continue;
        // The distance is at least the difference in length.
        const int length_gap = std::abs(static_cast<int>(c.size()) - static_cast<int>(word.size()));
        if (length_gap >= best_distance) continue;
        const int d = edit_distance(word, c);
        // On a tie the earlier candidate stays.
        if (d < best_distance) {
            best_distance = d;
            best = c;
        }
    }
    return best;
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& candidates)
{
    std::string best = nearest_word(word, candidates);
    return best.empty() ? std::string() : "; did you mean '" + best + "'?";
}
