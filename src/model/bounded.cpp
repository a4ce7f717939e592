#include "model/bounded.h"

#include <cerrno>
#include <cstdlib>

std::optional<int> bounded_number(const std::string& text, long low, long high, int base)
{
    if (text.empty()) return std::nullopt;
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, base);
    if (errno == ERANGE || end == start || *end != '\0' || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}
