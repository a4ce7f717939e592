// Copying a stream unchanged: what the macro, PLA and ROM preprocessors do
// with text they have nothing to change in.
#pragma once

#include <cstdio>
#include <string>

#include "cmd/compiler/usage.h"

// Copies everything from `in` to `out`; false on a read or write error.
inline bool copy_stream(std::FILE* in, std::FILE* out)
{
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        if (std::fwrite(buffer, 1, n, out) != n) return false;
    return !std::ferror(in) && std::fflush(out) == 0;
}

// The whole of a pass-through preprocessor: --help and --version, no other
// arguments, standard input copied to standard output. `words` names what
// passes through unchanged ("PLA words").
inline int pass_through_main(int argc, char** argv, const char* name, const char* words)
{
    const ProgramUsage usage{name, "< INPUT > OUTPUT",
                             std::string("Passes a description through (") + words +
                                 " are written as they stand); used by cktfunc -n.",
                             {"--help     print this help and exit", "--version  print the version and exit"}};
    check_arguments(usage, argc, argv);
    if (argc > 1) refuse_usage(usage, "no arguments are taken");
    return copy_stream(stdin, stdout) ? 0 : 1;
}
