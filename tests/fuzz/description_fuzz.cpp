// Fuzz target: a description through the whole compiler of both programs
// (scan, parse, build, flatten, check and code generation into memory, no
// C compile): cktfunc and cktevent in their default modes; by the input's
// length, one input in eight again (the same input must give the same C
// text and status: a difference is a state that one run leaves to the
// next, and ends the target) and one in eight each with cktfunc -O,
// cktevent -O and cktfunc -F.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compile_in_memory.h"

namespace {

void check_same(const std::string& text, const std::vector<std::string>& options, Program which)
{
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
    const std::string text(reinterpret_cast<const char*>(data), size);
    switch (size % 8) {
    case 0:
        check_same(text, {}, Program::func);
        check_same(text, {}, Program::event);
        return 0;
    case 1: compile_in_memory(text, {"-O"}, Program::func); break;
    case 2: compile_in_memory(text, {"-O"}, Program::event); break;
    case 3: compile_in_memory(text, {"-F"}, Program::func); break;
    }
    compile_in_memory(text, {}, Program::func);
    compile_in_memory(text, {}, Program::event);
    return 0;
}
