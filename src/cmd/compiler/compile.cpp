#include "cmd/compiler/compile.h"

#include <cstdlib>
#include <sstream>

#include "cmd/compiler/process.h"
#include "cmd/compiler/selfpath.h"

#ifndef CKT_DEFAULT_RUNTIME_LIBRARY
#define CKT_DEFAULT_RUNTIME_LIBRARY ""
#endif
#ifndef CKT_INSTALLED_RUNTIME_LIBRARY
#define CKT_INSTALLED_RUNTIME_LIBRARY "../lib/ckt/libcktsignals.a"
#endif

namespace {
const char* const optimise_word = "-O2";

// cktfunc's run-time library: the installed one beside the executable, else
// the build tree's.
std::string default_library()
{
    std::string installed = beside_executable(CKT_INSTALLED_RUNTIME_LIBRARY);
    return installed.empty() ? CKT_DEFAULT_RUNTIME_LIBRARY : installed;
}

// The library text: LIBDRIVER when set; otherwise the run-time library for
// cktfunc and nothing for cktevent.
std::string library_text(const ProgramTraits& traits)
{
    if (const char* value = std::getenv("LIBDRIVER")) return value;
    return traits.which == Program::func ? default_library() : "";
}

// The compiler command: CC when it holds a word; otherwise "cc" for cktfunc
// and "gcc" for cktevent.
std::string compiler_text(const ProgramTraits& traits)
{
    const char* value = std::getenv("CC");
    if (value && std::string(value).find_first_not_of(" \t") != std::string::npos) return value;
    return traits.which == Program::func ? "cc" : "gcc";
}

void append_words(std::vector<std::string>& words, const std::string& text)
{
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
}
}  // namespace

bool needs_large_data(std::size_t gates, std::size_t nets)
{
#if defined(__x86_64__)
    // The threaded code's records take about 150 bytes per gate and net.
    return gates + nets > 8000000;
#else
    (void)gates;
    (void)nets;
    return false;
#endif
}

std::vector<std::string> compile_words(const ProgramTraits& traits, const std::string& cfile,
                                       const std::string& base, bool optimise, bool large_data)
{
    std::vector<std::string> words;
    append_words(words, compiler_text(traits));
    words.push_back(cfile);
    if (std::getenv("LIBDRIVER")) {
        append_words(words, library_text(traits));
    } else if (std::string library = library_text(traits); !library.empty()) {
        words.push_back(library);  // one path, blanks and all
    }
    words.push_back("-o");
    words.push_back(base);
    if (optimise) words.push_back(optimise_word);
    // Objects over 64 KiB go to the large data sections, addressed in 64 bits.
    if (large_data && !std::getenv("CC")) words.push_back("-mcmodel=medium");
    return words;
}

std::string compile_text(const ProgramTraits& traits, const std::string& cfile,
                         const std::string& base, bool optimise)
{
    return compiler_text(traits) + " " + cfile + " " + library_text(traits) + " -o " + base +
           (optimise ? std::string(" ") + optimise_word : "") + "\n";
}

bool run_command(const std::vector<std::string>& words) { return run_process(words) == 0; }
