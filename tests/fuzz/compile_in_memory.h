// What the fuzz targets that run the compiler share: one compilation of a
// description in memory from a fresh state.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmd/backends.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/release.h"

// The C text and exit status of one run.
struct Outcome {
    std::string c_text;
    int status = 0;
    bool operator==(const Outcome&) const = default;
};

// Compiles `text` as read from standard input, after releasing every record
// of the run before.
inline Outcome compile_in_memory(const std::string& text, const std::vector<std::string>& options, Program which,
                                 const std::string& driver_file = "")
{
    release_all_records();
    reset_globals();
    reset_internal_names();
    // The description read from memory; an empty one from an empty file.
    std::string copy = text;
    std::FILE* in = copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "r");
    if (!in) std::abort();
    char* c_text = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&c_text, &length);
    if (!out) std::abort();
    Outcome outcome;
    outcome.status = run_compiler_on_text(in, out, options, which,
                                          which == Program::func ? func_backend() : event_backend(), driver_file);
    std::fclose(out);
    outcome.c_text.assign(c_text, length);
    std::free(c_text);
    return outcome;
}
