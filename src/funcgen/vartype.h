// C type words of generated variables, with the width limit.
#pragma once

namespace funcgen {

// The type word of a variable `width` bits wide ("char", "short" or the
// 32-bit integer). Over 32 bits it still answers the 32-bit integer, writes
// "Widths greater than 32 have not yet been implemented" once per run and
// sets cktbad every time.
const char* declared_type(int width);

}  // namespace funcgen
