// Pieces of the generated expressions shared by the gate generators.
#pragma once

#include <cstdint>

#include "model/records.h"

namespace funcgen {

// The text around a net's name that makes its widened form W(x) (all ones
// or all zeros for a one-bit net, the net itself otherwise) or its negated
// form N(x).
struct Wrap {
    const char* before;
    const char* name;
    const char* after;
};

inline Wrap widened(const net* x)
{
    return x->width == 1 ? Wrap{"(", x->cname.c_str(), "?~0:0)"} : Wrap{"", x->cname.c_str(), ""};
}

inline Wrap negated(const net* x)
{
    return x->width == 1 ? Wrap{"(!", x->cname.c_str(), "?~0:0)"} : Wrap{"~", x->cname.c_str(), ""};
}

// The low `w` bits set (all 32 when w >= 32).
inline std::uint32_t low_mask(int w)
{
    return w >= 32 ? 0xffffffffu : w <= 0 ? 0u : (std::uint32_t{1} << w) - 1;
}

// All bits above the low `w` set (0 when w >= 32).
inline std::uint32_t high_mask(int w) { return ~low_mask(w); }

}  // namespace funcgen
