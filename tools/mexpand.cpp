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
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "cmd/compiler/usage.h"

namespace {

constexpr int kMaxDepth = 16;

// The NAME of an "include NAME" line, or "" for any other line.
std::string included_name(const std::string& line)
{
    if (line.size() < 8) return "";
    for (int i = 0; i < 7; ++i)
        if (std::tolower(static_cast<unsigned char>(line[i])) != "include"[i]) return "";
    if (line[7] != ' ' && line[7] != '\t') return "";
    std::size_t first = line.find_first_not_of(" \t", 7);
    std::size_t last = line.find_last_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return line.substr(first, last - first + 1);
}

class Expander {
public:
    Expander(std::string library, std::ostream& out, std::ostream* map)
        : library_(std::move(library)), out_(out), map_(map)
    {
    }

    // Copies `in` (read from `path`) to the output with its inclusions;
    // false after an error. An included file's last line always gets its
    // newline.
    bool expand(std::istream& in, const std::string& path, int depth)
    {
        bool ok = true;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            bool ended = !in.eof();
            std::string name = included_name(line);
            if (name.empty()) {
                out_ << line;
                if (ended || depth > 0) out_ << '\n';
                if (map_) *map_ << number << '\t' << path << '\n';
            } else {
                ok = include(name, depth) && ok;
            }
        }
        return ok;
    }

private:
    bool include(const std::string& name, int depth)
    {
        std::string path = library_ + "/" + name;
        std::ifstream in(path, std::ios::binary);
        if (!in || depth >= kMaxDepth) {
            std::fprintf(stderr, "mexpand: can't include %s\n", path.c_str());
            return false;
        }
        return expand(in, path, depth + 1);
    }

    std::string library_;
    std::ostream& out_;
    std::ostream* map_;
};

}  // namespace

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
