#include "model/bounded.h"

#include <cerrno>
#include <cstdlib>

std::optional<int> bounded_number(const std::string& text, long low, long high, int base)
{
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, base);
    if (errno == ERANGE || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}
