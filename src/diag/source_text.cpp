#include "diag/source_text.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace {

struct Place {
    std::string file;
    int line = 0;
};

struct SourceText {
    std::string name = "<stdin>";
    std::vector<std::string> lines{std::string()};  // the last one is still open
    std::map<int, Place> origins;
    std::map<std::string, std::vector<std::string>> files;  // the mapped files' lines
};

SourceText& text()
{
    static SourceText t;
    return t;
}

bool word_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '*' || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

void source_reset(std::string display_name)
{
    text() = SourceText{};
    text().name = std::move(display_name);
}

void source_clear_text() { text().lines.assign(1, std::string()); }

void source_append(std::string_view chunk)
{
    std::vector<std::string>& lines = text().lines;
    for (char c : chunk) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
}

std::string_view source_line(int line)
{
    const std::vector<std::string>& lines = text().lines;
    if (line < 1 || line > static_cast<int>(lines.size())) return {};
    std::string_view s = lines[line - 1];
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
}

SourcePos source_find_word(int first, int last, std::string_view word, bool latest)
{
    SourcePos found;
    for (int line = first; line <= last && !word.empty(); ++line) {
        std::string_view s = source_line(line);
        for (std::size_t at = s.find(word); at != std::string_view::npos; at = s.find(word, at + 1)) {
            const bool starts = at == 0 || !word_char(s[at - 1]);
            const std::size_t end = at + word.size();
            if (starts && (end == s.size() || !word_char(s[end]))) {
                found = {line, static_cast<int>(at) + 1};
                if (!latest) return found;
            }
        }
    }
    if (found.known()) return found;
    std::string_view s = source_line(first);
    std::size_t at = s.find_first_not_of(" \t");
    return {first, at == std::string_view::npos ? 1 : static_cast<int>(at) + 1};
}

void source_map_line(int line, std::string file, int origin_line)
{
    text().origins[line] = Place{std::move(file), origin_line};
}

void source_read_line_map(const std::string& path)
{
    std::ifstream in(path);
    std::string entry;
    for (int line = 1; std::getline(in, entry); ++line) {
        const std::size_t tab = entry.find('\t');
        if (tab == std::string::npos) continue;
        source_map_line(line, entry.substr(tab + 1), std::atoi(entry.substr(0, tab).c_str()));
    }
}

namespace {

// Line `line` of a mapped file, read once.
std::string file_line(const std::string& file, int line)
{
    auto found = text().files.find(file);
    if (found == text().files.end()) {
        std::vector<std::string> lines;
        std::ifstream in(file, std::ios::binary);
        for (std::string s; std::getline(in, s);) {
            if (!s.empty() && s.back() == '\r') s.pop_back();
            lines.push_back(s);
        }
        found = text().files.emplace(file, std::move(lines)).first;
    }
    const std::vector<std::string>& lines = found->second;
    return line >= 1 && line <= static_cast<int>(lines.size()) ? lines[line - 1] : std::string();
}

}  // namespace

SourceOrigin source_origin(int line)
{
    auto it = text().origins.find(line);
    if (it != text().origins.end()) return SourceOrigin{it->second.file, it->second.line, file_line(it->second.file, it->second.line)};
    return SourceOrigin{text().name, line, std::string(source_line(line))};
}
