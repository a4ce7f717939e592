// Writes the checks of the input vector lines (src/runtime/vector_check.c:
// short lines, characters that are not hexadecimal digits and values wider
// than their inputs, each reported once at the end of the run) into every
// simulator that reads vectors, with the widths of the circuit's inputs.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace cgen {

// The check text for the primary inputs of `nw` (their widths in order).
void write_vector_check(std::FILE* out, network* nw);

}  // namespace cgen
