// ROM and PLA subprograms of the functional simulator: their data tables,
// the packing of PLA inputs into words, and the checks of the word fields
// that are pasted into C.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cgen/target.h"
#include "model/records.h"

namespace funcgen {

// Type word of a ROM port or table entry.
inline const char* rom_type(int width) { return width > 32 ? "invalid width specified" : cgen::width_type(width); }
// Type word of a PLA function parameter.
inline const char* pla_type(int width) { return width > 32 ? cgen::word32() : cgen::width_type(width); }

// Name of the function of a ROM or PLA instance: the cname its definition
// got at the first call, else a fresh generated name.
std::string memory_function_name(const network* nw);

// The head of a ROM or PLA function, for its definition and its prototype:
// "void NAME(unsigned T __i,unsigned T *__o0,...)" for a ROM (the address
// alone), "void NAME(unsigned T __i0,...,unsigned T *__o0,...)" for a PLA.
std::string void_function_head(const std::string& name, const std::vector<std::string>& params);
std::string rom_function_head(network* nw, const std::string& name);
std::string pla_function_head(network* nw, const std::string& name);

// Writes the output table "__d_" + name: one entry per word.
void write_rom_table(network* nw, const std::string& name, std::FILE* out);

// PLA inputs packed into 32-bit words: inputs [first, first + count), whose
// widths add up to `width`; the first input takes the most significant bits.
struct InputWord {
    int first;
    int count;
    int width;
};
std::vector<InputWord> pack_inputs(network* nw);

// Writes the match table "__e_" + name: a value and a mask per input word
// and product line. Sets each word's input and output counts to the PLA's.
void write_pla_table(network* nw, const std::string& name, std::FILE* out, const std::vector<InputWord>& words);

// A value field written as a C hexadecimal constant: its digits, or "0"
// after reporting a field that is not made of hexadecimal digits alone. A
// field the word does not have counts as 0.
std::string value_digits(const network* nw, const gate* word, int output);

}  // namespace funcgen
