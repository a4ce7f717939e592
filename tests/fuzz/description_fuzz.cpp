// Fuzz target: a description through the whole compiler (scan, parse,
// build, flatten, check and code generation into memory, no C compile).
// The input's length chooses the program (odd: cktevent, even: cktfunc)
// and, one input in eight each, a second run of the same input (it must
// give the same C text and status: a difference is a state that one run
// leaves to the next, and ends the target), -O and -F (cktevent: -O).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compile_in_memory.h"

namespace {

// The default mode twice on one input: the same C text and status.
void check_same(const std::string& text, Program which)
{
    const Outcome first = compile_in_memory(text, {}, which);
    const Outcome again = compile_in_memory(text, {}, which);
    if (first == again) return;
    std::fprintf(stderr, "description_fuzz: %s gave two different results for one input (status %d, then %d)\n",
                 which == Program::func ? "cktfunc" : "cktevent", first.status, again.status);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Program which = size % 2 ? Program::event : Program::func;
    switch (size / 2 % 8) {
    case 0: check_same(text, which); break;
    case 1: compile_in_memory(text, {"-O"}, which); break;
    case 2: compile_in_memory(text, {which == Program::func ? "-F" : "-O"}, which); break;
    default: compile_in_memory(text, {}, which); break;
    }
    return 0;
}
