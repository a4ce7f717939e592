// Copying a stream unchanged: what the macro, PLA and ROM preprocessors do
// with text they have nothing to change in.
#pragma once

#include <cstdio>

// Copies everything from `in` to `out`; false on a read or write error.
inline bool copy_stream(std::FILE* in, std::FILE* out)
{
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        if (std::fwrite(buffer, 1, n, out) != n) return false;
    return !std::ferror(in) && std::fflush(out) == 0;
}
