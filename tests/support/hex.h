// Hexadecimal text for expected simulator outputs.
#pragma once

#include <cstdio>
#include <string>

// `v` in lower-case hexadecimal, at least `digits` digits.
inline std::string hex(unsigned v, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*x", digits, v);
    return buf;
}
