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
#include <cstring>
#include <string>
#include <vector>

#include "cmd/compiler/compiler.h"
#include "eventgen/eventgen.h"
#include "funcgen/funcgen.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/release.h"

namespace {

Backend func_backend()
{
    Backend b;
    b.write_simulator = funcgen::write_simulator;
    b.write_main_program = funcgen::write_main_program;
    b.write_fast_simulator = funcgen::write_fast_simulator;
    b.write_fast_main_program = funcgen::write_fast_main_program;
    b.write_fault_simulator = funcgen::write_fault_simulator;
    return b;
}

Backend event_backend()
{
    Backend b;
    b.write_simulator = eventgen::write_simulator;
    b.write_main_program = eventgen::write_main_program;
    b.write_fast_simulator = eventgen::write_simulator;
    b.write_fast_main_program = eventgen::write_fast_main_program;
    return b;
}

// The C text and exit status of one run.
struct Outcome {
    std::string c_text;
    int status = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome compile(const std::uint8_t* data, std::size_t size, const std::vector<std::string>& options, Program which)
{
    release_all_records();
    reset_globals();
    reset_internal_names();
    // The description read from memory; an empty one from an empty file.
    std::string copy(reinterpret_cast<const char*>(data), size);
    std::FILE* in = size ? fmemopen(copy.data(), size, "r") : std::tmpfile();
    if (!in) std::abort();
    char* text = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    if (!out) std::abort();
    Outcome outcome;
    outcome.status = run_compiler_on_text(in, out, options, which, which == Program::func ? func_backend() : event_backend());
    std::fclose(out);
    outcome.c_text.assign(text, length);
    std::free(text);
    return outcome;
}

void check_same(const std::uint8_t* data, std::size_t size, const std::vector<std::string>& options, Program which)
{
    const Outcome first = compile(data, size, options, which);
    const Outcome again = compile(data, size, options, which);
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
        compile(data, size, {"-O"}, Program::func);
        compile(data, size, {"-O"}, Program::event);
        compile(data, size, {"-F"}, Program::func);
    }
    return 0;
}
