// The final C compilation of the generated file.
#pragma once

#include <string>
#include <vector>

#include "model/program.h"

// The compile command's words: compiler, C file, library words, "-o", base,
// and "-O2" last when `optimise` is set (option -O). The compiler (CC, or the program's default) and the library text
// (LIBDRIVER, or cktfunc's built-in default) are split into words at blanks;
// the file names stay single words.
std::vector<std::string> compile_words(const ProgramTraits& traits, const std::string& cfile,
                                       const std::string& base, bool optimise = false);

// The command as one line of text, for messages and tests.
std::string compile_text(const ProgramTraits& traits, const std::string& cfile,
                         const std::string& base, bool optimise = false);

// Runs the words without a shell; true when the compiler exited with 0.
bool run_command(const std::vector<std::string>& words);
