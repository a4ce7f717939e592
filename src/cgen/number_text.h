// Large number tables of the generated C as string literals (the run-time
// decoder is text_numbers in the run-time file table_text.c): a C compiler
// reads a million numbers as text in a fraction of the time and memory it
// takes for as many initializers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace cgen {

// The decoder, text_numbers: before the first table of a part of the C
// file (a guard keeps one copy where several parts write it).
void write_number_decoder(std::FILE* out);

// `static const char NAME[] =` the numbers, each plus `bias`, as string
// literals of about 100 characters a line: four bits a character, the
// lowest first, 'a' to 'p' where more follow and 'A' to 'P' for the last.
void write_number_text(std::FILE* out, const char* name, const std::vector<std::uint32_t>& numbers,
                       std::uint32_t bias = 0);

}  // namespace cgen
