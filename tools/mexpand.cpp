// Macro processor of the -n pipeline:
//     mexpand -m MACRODIR FILE -o OUT [-l MAP]
// writes the description in FILE to OUT (standard output without -o),
// unchanged except for library inclusion: a line "include NAME" (the word
// at the very start of the line, any case) is replaced by the text of the
// file NAME in MACRODIR, itself expanded the same way. Such a line is not
// valid description text, so no description changes meaning.
// With -l, MAP gets one line per line written: its line number in the file
// it came from, a tab, and that file's path; the compiler reads it to report
// a mistake at the user's own line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "cmd/compiler/usage.h"
#include "macro_expand.h"

using mexpand::Expander;


int main(int argc, char** argv)
{
    const char* input = nullptr;
    const char* output = nullptr;
    const char* map_path = nullptr;
    std::string library = ".";
    const ProgramUsage usage{"mexpand", "-m MACRODIR FILE [-o OUT] [-l MAP]",
                             "Copies FILE, replacing each line 'include NAME' by the file NAME of MACRODIR, expanded alike.",
                             {"-m MACRODIR  the folder of the macro files", "-o OUT       write to OUT (default: standard output)",
                              "-l MAP       write the line map: each output line's file and line",
                              "--help       print this help and exit", "--version    print the version and exit"}};
    check_arguments(usage, argc, argv, {}, {"-m", "-o", "-l"});
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-m") == 0 && i + 1 < argc)
            library = argv[++i];
        else if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            output = argv[++i];
        else if (std::strcmp(argv[i], "-l") == 0 && i + 1 < argc)
            map_path = argv[++i];
        else if (!input)
            input = argv[i];
    }
    if (!input) refuse_usage(usage, "no input file");
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mexpand: can't open %s\n", input);
        return 1;
    }
    std::ofstream file;
    if (output) {
        file.open(output, std::ios::binary | std::ios::trunc);
        if (!file) {
            std::fprintf(stderr, "mexpand: can't write %s\n", output);
            return 1;
        }
    }
    std::ostream& out = output ? file : std::cout;
    std::ofstream map;
    if (map_path) map.open(map_path, std::ios::binary | std::ios::trunc);
    bool ok = Expander(library, out, map_path ? &map : nullptr).expand(in, input, 0);
    out.flush();
    return ok && out ? 0 : 1;
}
