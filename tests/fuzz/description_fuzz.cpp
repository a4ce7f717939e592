// Fuzz target: a description through the whole compiler of both programs
// (scan, parse, build, flatten, check and code generation into memory, no
// C compile): cktfunc and cktevent in their default modes, each twice, and
// -O and -F on every other input. The same input must give the same C text
// and status every time: a difference is a state that one run leaves to
// the next, and ends the target.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compile_in_memory.h"

namespace {

void check_same(const std::uint8_t* data, std::size_t size, const std::vector<std::string>& options, Program which)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Outcome first = compile_in_memory(text, options, which);
    const Outcome again = compile_in_memory(text, options, which);
    if (first == again) return;
    std::fprintf(stderr, "description_fuzz: %s %s gave two different results for one input (status %d, then %d)\n",
                 which == Program::func ? "cktfunc" : "cktevent", options.empty() ? "" : options[0].c_str(), first.status,
                 again.status);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check_same(data, size, {}, Program::func);
    check_same(data, size, {}, Program::event);
    if (size % 2) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        compile_in_memory(text, {"-O"}, Program::func);
        compile_in_memory(text, {"-O"}, Program::event);
        compile_in_memory(text, {"-F"}, Program::func);
    }
    return 0;
}
