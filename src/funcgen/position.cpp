#include "funcgen/position.h"

#include <climits>
#include <cstdlib>

#include "model/bounded.h"

namespace funcgen {

Field parse_position(const std::string& value)
{
    const char* text = value.c_str();
    char* end = nullptr;
    Field f;
    // Bit numbers beyond what a net can hold are refused before any sum.
    auto bit = [](long n) { return n >= -SHRT_MAX && n <= SHRT_MAX; };
    const long start = std::strtol(text, &end, 10);
    if (!bit(start)) {
        f.valid = false;
        return f;
    }
    f.start = static_cast<int>(start);
    if (*end == '-') {
        const long last = std::strtol(end + 1, nullptr, 10);
        if (!bit(last)) {
            f.valid = false;
            return f;
        }
        f.width = static_cast<int>(last) - f.start + 1;
    }
    return f;
}

const attrhold* position_attribute(const gate* g)
{
    for (const attrhold* a = g->attributes; a; a = a->next)
        if (a->name == "position") return a;
    return nullptr;
}

}  // namespace funcgen
