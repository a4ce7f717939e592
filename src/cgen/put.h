// Text pieces written one after the other, without a format to parse: for
// the lines written once per net or gate, where fprintf's parsing of its
// format is most of the cost.
#pragma once

#include <cstdio>
#include <string_view>

namespace cgen {

inline void put(std::FILE* out, std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), out); }

template <typename... More>
void put(std::FILE* out, std::string_view first, const More&... more)
{
    put(out, first);
    (put(out, std::string_view(more)), ...);
}

}  // namespace cgen
