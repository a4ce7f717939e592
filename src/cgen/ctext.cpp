#include "cgen/ctext.h"

#include <array>
#include <cstdio>

#include "cgen/put.h"

namespace cgen {
namespace {

bool printable(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// Three octal digits always, so a following digit cannot extend the escape.
void append_octal(std::string& out, unsigned char c)
{
    const char text[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                         static_cast<char>('0' + (c & 7))};
    out.append(text, sizeof text);
}

// The characters that stand for themselves in a string literal, looked up
// in a table: the waveform header passes a million names through here.
constexpr std::array<bool, 256> literal_plain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x7f; ++c) plain[c] = c != '\\' && c != '"' && c != '?';
    return plain;
}();

bool plain_in_literal(unsigned char c, bool format) { return literal_plain[c] && !(c == '%' && format); }

void append_literal_text(std::string& out, std::string_view name, bool format)
{
    // Runs of characters that stand for themselves are appended whole.
    std::size_t plain = 0;
    while (plain < name.size() && plain_in_literal(name[plain], format)) ++plain;
    out.append(name.data(), plain);
    name.remove_prefix(plain);
    for (unsigned char c : name) {
        if (c == '\\' || c == '"' || c == '?') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '%' && format) {
            out += "%%";
        } else if (!printable(c)) {
            append_octal(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
}

std::string literal_text(std::string_view name, bool format)
{
    std::string out;
    out.reserve(name.size());
    append_literal_text(out, name, format);
    return out;
}

}  // namespace

void append_comment_text(std::string& out, std::string_view name)
{
    // Most names need no escape: their plain start is copied whole.
    std::size_t plain = 0;
    for (; plain < name.size(); ++plain) {
        const unsigned char c = name[plain];
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '/') break;
    }
    out.append(name.data(), plain);
    for (std::size_t i = plain; i < name.size(); ++i) {
        unsigned char c = name[i];
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7f) {
            append_octal(out, c);
        } else if (c == '/' && i > 0 && name[i - 1] == '*') {
            out += "\\/";
        } else {
            out += static_cast<char>(c);
        }
    }
}

std::string comment_text(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    append_comment_text(out, name);
    return out;
}

void write_gate_comment(std::FILE* out, std::string_view name)
{
    std::string& line = fresh_line("   /* gate ");
    append_comment_text(line, name);
    line += " */\n";
    put(out, line);
}

std::string string_text(std::string_view name) { return literal_text(name, false); }

void append_string_text(std::string& out, std::string_view name) { append_literal_text(out, name, false); }

std::string format_text(std::string_view name) { return literal_text(name, true); }

}  // namespace cgen
