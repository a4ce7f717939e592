// The vector input and output functions of the generated main program.
#pragma once

#include <cstdio>

namespace eventgen {
// Prototypes of getvec, putvec and xtoi, written before main.
void write_vector_prototypes(std::FILE* out);
// The reader of one input line of any length that getvec uses.
void write_line_reader(std::FILE* out);
// getvec: reads one vector line into New, echoing comment and empty lines.
void write_getvec(int input_count, std::FILE* out);
// putvec: prints the primary outputs' values.
void write_putvec(int output_count, std::FILE* out);
// xtoi: hexadecimal field conversion.
void write_xtoi(std::FILE* out);
}  // namespace eventgen
