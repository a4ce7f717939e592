// Collects what a writer prints to a stream, for comparing generated text.
#pragma once

#include <cstdio>
#include <string>

template <class Write>
std::string capture(Write write)
{
    std::FILE* out = std::tmpfile();
    write(out);
    std::fflush(out);
    std::rewind(out);
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, out)) > 0) text.append(buf, n);
    std::fclose(out);
    return text;
}
