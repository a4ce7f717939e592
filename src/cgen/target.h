// Settings of the machine the generated C is compiled for.
//
// The generated simulators treat one C integer type as "the 32-bit
// integer": the type of 17- to 32-bit signals, state variables, temporaries
// and tables, and of the signed casts that give 32-bit comparisons and
// arithmetic shifts. Where `long` is 32 bits that type is `long`; on LP64
// hosts it is `int`. Every template that means that type writes word32().
#pragma once

namespace cgen {

struct Target {
    const char* word32;  // C type word of the 32-bit integer
};

// `long` is 32 bits (the classic form of the generated text).
inline constexpr Target ilp32_target{"long"};
// `long` is 64 bits, `int` is 32 bits.
inline constexpr Target lp64_target{"int"};
// The form for the host this compiler was built on.
inline constexpr Target host_target = sizeof(long) == 4 ? ilp32_target : lp64_target;

const Target& target();
void set_target(const Target& t);

// Shorthand for target().word32.
inline const char* word32() { return target().word32; }

// C type word of a variable `width` bits wide: "char" up to 8, "short" up
// to 16, the 32-bit integer above (callers report widths over 32).
const char* width_type(int width);

}  // namespace cgen
