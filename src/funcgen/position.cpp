#include "funcgen/position.h"

#include <cstdlib>

namespace funcgen {

Field parse_position(const std::string& value)
{
    const char* text = value.c_str();
    char* end = nullptr;
    Field f;
    f.start = static_cast<int>(std::strtol(text, &end, 10));
    if (*end == '-') f.width = static_cast<int>(std::strtol(end + 1, nullptr, 10)) - f.start + 1;
    return f;
}

const attrhold* position_attribute(const gate* g)
{
    for (const attrhold* a = g->attributes; a; a = a->next)
        if (a->name == "position") return a;
    return nullptr;
}

}  // namespace funcgen
