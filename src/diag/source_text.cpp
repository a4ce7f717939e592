/*
 * Keeps the description's text in one static record, appended in chunks and split into lines, and
 * looks up lines, spans and words by positions counted from 1. A separate map ties line numbers to
 * places in other files; source_origin consults it first and otherwise quotes the stored text.
 * Mapped files are read whole on first use and cached. source_reset drops text, map and cache
 * together, so it has to come before mapping and appending. A view from source_line points into
 * the stored blocks and lasts until the text is cleared or reset.
 */
#include "diag/source_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace {

struct Place {
    std::string file;
    int line = 0;
};

// The text in large blocks, each line whole in one block, and where each
// finished line starts and ends: a million-line netlist costs two
// allocations per block instead of one per line.
class LineStore {
public:
    void clear()
    {
        // The views in done_ and the pointer block_ refer to memory owned by blocks_, so all of
        // them are dropped together. Zero capacity makes the next non-empty piece allocate.
        blocks_.clear();
        done_.clear();
        block_ = nullptr;
        capacity_ = used_ = open_ = 0;
    }

    void append(std::string_view chunk)
    {
        // "ab\ncd" finishes the line "ab" and leaves "cd" open; a later "e\n" completes it as
        // "cde". The newline itself is not stored.
        while (!chunk.empty()) {
            const std::size_t end = chunk.find('\n');
            const std::string_view piece = chunk.substr(0, end);
            put(piece);
            if (end == std::string_view::npos) return;
            // The view is taken after put, which may have moved the open line to another block.
            done_.emplace_back(block_ + open_, used_ - open_);
            open_ = used_;
            chunk.remove_prefix(end + 1);
        }
    }

    // Only a hint: without the room, the places grow as they are read.
    void reserve(std::size_t lines)
    {
        try {
            done_.reserve(lines);
        } catch (const std::bad_alloc&) {
        }
    }

    // Lines read so far, the open last one included.
    std::size_t count() const { return done_.size() + 1; }
    std::string_view line(std::size_t i) const
    {
        // Any index past the finished lines gives the open line, so callers compare with count()
        // first.
        if (i < done_.size()) return done_[i];
        return block_ ? std::string_view(block_ + open_, used_ - open_) : std::string_view();
    }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 22;

    void put(std::string_view piece)
    {
        // An empty piece does not pass this test at the start, so block_ can stay null while blank
        // lines are recorded with length 0.
        if (used_ + piece.size() > capacity_) {
            // The open line moves to a new block with the piece.
            const std::size_t open_size = used_ - open_;
            // Doubling leaves a long line room to grow without a copy for each chunk: 3 MiB open
            // plus a 2 MiB piece gets a 10 MiB block.
            const std::size_t size = std::max(kBlock, 2 * (open_size + piece.size()));
            auto fresh = std::make_unique_for_overwrite<char[]>(size);
            if (open_size) std::memcpy(fresh.get(), block_ + open_, open_size);
            block_ = fresh.get();
            // Earlier blocks stay owned because finished lines still point into them. Moving the
            // owner does not move the characters, so block_ remains valid.
            blocks_.push_back(std::move(fresh));
            capacity_ = size;
            used_ = open_size;
            open_ = 0;
        }
        if (!piece.empty()) std::memcpy(block_ + used_, piece.data(), piece.size());
        used_ += piece.size();
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::string_view> done_;
    char* block_ = nullptr;
    std::size_t capacity_ = 0, used_ = 0, open_ = 0;  // the open line starts at open_
};

struct SourceText {
    std::string name = "<stdin>";
    LineStore lines;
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
    // These characters continue a word, so a search for "a" passes over "a.b" and "a-1".
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '*' || c == '-' || c == '.' ||
           c == '_';
}

}  // namespace

void source_reset(std::string display_name)
{
    text() = SourceText{};
    text().name = std::move(display_name);
}

void source_clear_text() { text().lines.clear(); }

void source_reserve_lines(std::size_t lines) { text().lines.reserve(lines); }

void source_append(std::string_view chunk)
{
    text().lines.append(chunk);
}

std::string_view source_line(int line)
{
    const LineStore& lines = text().lines;
    if (line < 1 || static_cast<std::size_t>(line) > lines.count()) return {};
    std::string_view s = lines.line(static_cast<std::size_t>(line) - 1);
    // The carriage return is dropped from the view, not from the store; source_span reads the
    // stored line as it is.
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
}

std::string source_span(int line, int column, std::size_t length)
{
    const LineStore& lines = text().lines;
    std::string out;
    if (line < 1 || column < 1) return out;
    const std::size_t first = static_cast<std::size_t>(line - 1);
    for (std::size_t i = first; i < lines.count() && out.size() < length; ++i) {
        std::string_view s = lines.line(i);
        // A column past the line's end leaves nothing of this line, and the span goes on with the
        // line break.
        if (i == first)
            s.remove_prefix(std::min(static_cast<std::size_t>(column - 1), s.size()));
        else
            out += '\n';
        // Takes only what is still missing: for a length of 5 with "ab\n" gathered, two characters
        // more.
        out.append(s.substr(0, length - std::min(length, out.size())));
    }
    out.resize(std::min(out.size(), length));
    return out;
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
                // With latest set the scan runs on, and each further match replaces the one
                // before.
                found = {line, static_cast<int>(at) + 1};
                if (!latest) return found;
            }
        }
    }
    if (found.known()) return found;
    // No match, or an empty word: a blank or unread line gives column 1.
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
        // A file that cannot be opened is cached with no lines, so it is tried once and quoted as
        // empty.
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
