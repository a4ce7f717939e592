/*
 * Formats a message as a location line, the quoted source line and a caret line, and sends it to
 * stderr when the switch is on. A position without a line number yields one line naming the
 * description. Otherwise a missing column is searched for in the text as read, the line is mapped
 * to its origin, and the column is then checked against the origin's own text.
 */
#include "diag/located.h"

#include <algorithm>
#include <cstdio>

#include "diag/source_text.h"

namespace {

bool enabled = false;

const char* severity_word(Severity s)
{
    switch (s) {
    case Severity::warning: return "warning";
    case Severity::note: return "note";
    case Severity::error: break;
    }
    return "error";
}

// The column of `word` in the line that really holds it: a line brought in
// from another file may differ from the expanded one.
int column_in(const std::string& line, std::string_view word, int column)
{
    if (column >= 1 && line.compare(static_cast<std::size_t>(column - 1), word.size(), word) == 0) return column;
    std::size_t at = word.empty() ? std::string::npos : line.find(word);
    if (at != std::string::npos) return static_cast<int>(at) + 1;
    // Without a match the given column stands, even one past the last character, so the caret can
    // mark the line's end.
    return column >= 1 && column <= static_cast<int>(line.size()) + 1 ? column : 1;
}

// The caret line: blanks (tabs kept, so the caret lines up) then ^~~.
std::string caret_line(const std::string& line, int column, std::size_t length)
{
    std::string marks;
    for (int i = 0; i < column - 1; ++i)
        marks += i < static_cast<int>(line.size()) && line[i] == '\t' ? '\t' : ' ';
    marks += '^';
    // The caret covers the word's first character, so a length of 3 gives ^~~.
    for (std::size_t i = 1; i < length; ++i) marks += '~';
    return marks;
}

}  // namespace

void set_located_messages(bool on) { enabled = on; }
bool located_messages() { return enabled; }

std::string format_located(Severity severity, SourcePos pos, std::string_view word, const std::string& text)
{
    std::string out;
    if (!pos.known()) {
        out = source_origin(0).file + ": " + severity_word(severity) + ": " + text + "\n";
        return out;
    }
    // This precedes the origin lookup because the search may move pos to a later line. A last_line
    // of 0 makes max search just pos.line.
    if (pos.column == 0) pos = source_find_word(pos.line, std::max(pos.line, pos.last_line), word);
    SourceOrigin origin = source_origin(pos.line);
    const int column = column_in(origin.text, word, pos.column);
    char number[32];
    // Up to 99999 this margin is eight characters wide, the same as the blank margin of the caret
    // line.
    std::snprintf(number, sizeof number, "%5d | ", origin.line);
    out = origin.file + ":" + std::to_string(origin.line) + ":" + std::to_string(column) + ": " +
          severity_word(severity) + ": " + text + "\n";
    out += number + origin.text + "\n";
    out += "      | " + caret_line(origin.text, column, word.empty() ? 1 : word.size()) + "\n";
    return out;
}

void report_at(Severity severity, SourcePos pos, std::string_view word, const std::string& text)
{
    if (!enabled) return;
    std::fputs(format_located(severity, pos, word, text).c_str(), stderr);
}
