// The description's text as the scanner read it, kept line by line so that
// messages can quote the offending line, and the map from lines of an
// expanded description (-n) back to the user's own files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "diag/position.h"

// Starts a new description read from `display_name` ("<stdin>" for
// standard input); forgets the text and the line map.
void source_reset(std::string display_name);
// Forgets the text read so far (a new parse starts); the name and the line
// map stay.
void source_clear_text();
// Room for this many lines' places at once (growing past it as needed): a
// million-line description then does not copy them at each doubling.
void source_reserve_lines(std::size_t lines);
// Appends text as it is read (any chunking).
void source_append(std::string_view text);
// Line `line` (from 1) without its line end; empty when not read.
std::string_view source_line(int line);
// `length` characters of the text from line `line`, column `column` on,
// line ends included as '\n' (a token read back).
std::string source_span(int line, int column, std::size_t length);
// The first (or with `latest` the last) whole-word occurrence of `word` on
// lines first..last, else the first non-blank character of line `first`.
SourcePos source_find_word(int first, int last, std::string_view word, bool latest = false);

// Where a line of the text really comes from.
struct SourceOrigin {
    std::string file;
    int line = 0;
    std::string text;  // that line, for quoting
};
// Line `line` of the read text came from `file` line `origin_line`.
void source_map_line(int line, std::string file, int origin_line);
// Reads a line map: one line per line of the text, "LINE<TAB>FILE".
void source_read_line_map(const std::string& path);
// The origin of a line: the map's entry, else the description itself.
SourceOrigin source_origin(int line);
