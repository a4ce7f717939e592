#include "cgen/target.h"

namespace cgen {
namespace {
Target current = host_target;
}

const Target& target() { return current; }
void set_target(const Target& t) { current = t; }

const char* width_type(int width)
{
    if (width <= 8) return "char";
    if (width <= 16) return "short";
    return word32();
}

}  // namespace cgen
