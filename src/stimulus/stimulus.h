// Stimulus support for preprocessing mode: the run-time dictionary of the
// top network's signals and the conversion of the driver file into the
// simulator's main part.
#pragma once

#include <cstdio>
#include <string>

#include "model/records.h"

// Writes the DICTE structure, one static entry per listed signal and the
// 256 bucket lines of `dictionary`.
void write_dictionary(std::FILE* out, network* top);

// Writes the entries of the bucket chain from `entry` on, the chain's end
// first, each linking to the entry written before it. Returns the name of
// the entry written last (the chain's first listed element), or "" when
// none was written.
std::string write_dictionary_entries(dicte* entry, std::FILE* out);

// The next "__DE" name (six digits of dicte_number) that is not in the
// dictionary.
std::string next_entry_name();

// Copies the driver file to `out` after "#define __GO__GO", turning each
// directory entry into the definitions of a net's C variable and width.
// Errors are reported and set cktbad.
void convert_driver_file(std::FILE* driver, std::FILE* out, network* top);

// True when the dictionary entry is a signal of the run-time dictionary:
// a net that is not constant, or a flip-flop; either with a C variable.
bool listed_signal(const dicte* entry);
