// Writes the fast vector reader and printer of the -O and fault simulators
// (src/runtime/vector_io.c, whose head lists what it provides) into the
// generated C text, with the vector-line checks for the circuit's inputs.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace cgen {

// The #include lines, the vector-line checks for the inputs of `nw`
// (cgen/vectorcheck.h) and the reader and printer.
void write_vector_io(std::FILE* out, network* nw);

// The head of a main program's vector loop: takes the next line, ends the
// run at the end of input or a quit line, echoes comment and empty lines.
// Opens the loop body with `i` and `line` (of `len` characters) declared;
// the caller writes the rest of the body and closes the loop.
void write_vector_loop_head(std::FILE* out);

// The loop that reads vector lines in batches of up to 64 (batch_run);
// needs BATCH_OUTPUTS, BATCH_EVALUATE and BATCH_PRINT defined and the
// functions batch_take and batch_finish, which it declares.
void write_batch_loop(std::FILE* out);

}  // namespace cgen
