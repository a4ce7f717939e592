// The final C compilation of the generated file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/program.h"

// The compile command's words: compiler, C file, library words, "-o", base,
// and "-O2" last when `optimise` is set (option -O). The compiler (CC, or the program's default) and the library text
// (LIBDRIVER, or cktfunc's built-in default) are split into words at blanks;
// the file names stay single words.
std::vector<std::string> compile_words(const ProgramTraits& traits, const std::string& cfile,
                                       const std::string& base, bool optimise = false, bool large_data = false);

// Whether a top circuit of this many gates and nets has static data past
// what the host's default code model addresses (2 GiB on x86-64: ten
// million gates). compile_words then adds the word that lifts the limit,
// on such a host and where CC does not name the compiler.
bool needs_large_data(std::size_t gates, std::size_t nets);

// The command as one line of text, for messages and tests.
std::string compile_text(const ProgramTraits& traits, const std::string& cfile,
                         const std::string& base, bool optimise = false);

// Runs the words without a shell; true when the compiler exited with 0.
bool run_command(const std::vector<std::string>& words);
