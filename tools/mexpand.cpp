// Macro processor of the -n pipeline:
//     mexpand -m MACRODIR FILE -o OUT
// writes the description in FILE to OUT (standard output without -o).
// The description needs no macro expansion, so the text is copied
// unchanged; MACRODIR is accepted and not read.
#include <cstdio>
#include <cstring>

#include "textcopy.h"

int main(int argc, char** argv)
{
    const char* input = nullptr;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-m") == 0 && i + 1 < argc)
            ++i;
        else if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (!input)
            input = argv[i];
    }
    if (!input) {
        std::fputs("usage: mexpand -m MACRODIR FILE -o OUT\n", stderr);
        return 2;
    }
    std::FILE* in = std::fopen(input, "r");
    if (!in) {
        std::fprintf(stderr, "mexpand: can't open %s\n", input);
        return 1;
    }
    std::FILE* out = output ? std::fopen(output, "w") : stdout;
    if (!out) {
        std::fprintf(stderr, "mexpand: can't write %s\n", output);
        return 1;
    }
    bool copied = copy_stream(in, out);
    std::fclose(in);
    if (out != stdout && std::fclose(out) != 0) copied = false;
    return copied ? 0 : 1;
}
