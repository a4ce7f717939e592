// The fast vector reader and printer of the -O simulators, written into the
// generated C text. Same vector format as the standard main programs:
// comment and empty lines echoed in place, "quit" only as the first line a
// read attempt sees, missing fields 0, extra fields ignored, any character
// that is not a hexadecimal digit read as digit 0, a last line without a
// line end not used. Lines may be of any length.
//
// Run-time interface of the text (all static, prefix vin_/vout_):
//   vin_next(&len)   the next complete line in the input buffer, its line end
//                    replaced by '\0'; 0 when the buffer holds none
//   vin_more()       writes the pending output, then reads more input;
//                    0 once the input has ended
//   vin_kind(l, n)   VIN_VECTOR, VIN_ECHO or VIN_QUIT for a line
//   vin_field(p, &v) one field's 32-bit value; returns where the next field
//                    starts, 0 when the line holds no more fields
//   vin_fields(l, values, n)  the first n fields' values, 0 when missing
//   vout_room(n)     offset of n bytes made room for in the output buffer
//   vout_echo(l, n)  copies a comment or empty line to the output
//   vout_flush()     hands the output buffer to stdout (without fflush)
#pragma once

#include <cstdio>

#include "model/records.h"

namespace cgen {

// The #include lines, the vector-line checks for the inputs of `nw`
// (cgen/vectorcheck.h) and the functions above.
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
