// Text pieces written one after the other, without a format to parse: for
// the lines written once per net or gate, where fprintf's parsing of its
// format is most of the cost.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace cgen {

inline void put(std::FILE* out, std::string_view piece) { fwrite_unlocked(piece.data(), 1, piece.size(), out); }

// Short lines are joined first and written with one call.
template <typename... More>
void put(std::FILE* out, std::string_view first, const More&... more)
{
    const std::string_view pieces[] = {first, std::string_view(more)...};
    std::size_t total = 0;
    for (std::string_view p : pieces) total += p.size();
    char line[256];
    if (total > sizeof line) {
        for (std::string_view p : pieces) put(out, p);
        return;
    }
    char* end = line;
    for (std::string_view p : pieces) end = std::copy(p.begin(), p.end(), end);
    put(out, std::string_view(line, total));
}

// A line put together piece by piece before one put(): the buffer is kept
// from one line to the next, as these lines are written once per net or
// gate. The caller finishes its line before starting another.
inline std::string& fresh_line(std::string_view start)
{
    static std::string line;
    line.assign(start);
    return line;
}

}  // namespace cgen
