// The macro processor's expansion (mexpand): a description copied with its
// "include NAME" lines replaced by the files NAME of a macro folder.
#pragma once

#include <cctype>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

namespace mexpand {


constexpr int kMaxDepth = 16;

// The NAME of an "include NAME" line, or "" for any other line.
inline std::string included_name(const std::string& line)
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

}  // namespace mexpand
