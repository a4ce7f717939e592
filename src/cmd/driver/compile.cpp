/*
 * Builds the C compiler command twice, as separate words to run and as one line of text, and runs
 * the word form. Both take their parts from the same helpers, so a change to the order in one must
 * be made in the other.
 */
#include "cmd/driver/compile.h"

#include <cstdlib>
#include <sstream>

#include "cmd/driver/process.h"

#ifndef CKT_DEFAULT_LIBDRIVER
#define CKT_DEFAULT_LIBDRIVER ""
#endif

namespace {
const char* const optimise_word = "-O2";

// The library text: LIBDRIVER when set; otherwise the run-time library for
// cktfunc and nothing for cktevent.
std::string library_text(const ProgramTraits& traits)
{
    // A LIBDRIVER that is set but empty still replaces the default, for either program.
    if (const char* value = std::getenv("LIBDRIVER")) return value;
    return traits.which == Program::func ? CKT_DEFAULT_LIBDRIVER : "";
}

const char* compiler(const ProgramTraits& traits)
{
    return traits.which == Program::func ? "cc" : "gcc";
}
}  // namespace

std::vector<std::string> compile_words(const ProgramTraits& traits, const std::string& cfile,
                                       const std::string& base, bool optimise)
{
    std::vector<std::string> words{compiler(traits), cfile};
    std::istringstream library(library_text(traits));
    // Splits at white space only; quotes have no effect, so a library path containing a space
    // becomes two words.
    for (std::string word; library >> word;) words.push_back(word);
    words.push_back("-o");
    words.push_back(base);
    if (optimise) words.push_back(optimise_word);
    return words;
}

std::string compile_text(const ProgramTraits& traits, const std::string& cfile,
                         const std::string& base, bool optimise)
{
    return std::string(compiler(traits)) + " " + cfile + " " + library_text(traits) + " -o " +
           base + (optimise ? std::string(" ") + optimise_word : "") + "\n";
}

bool run_command(const std::vector<std::string>& words) { return run_process(words) == 0; }
