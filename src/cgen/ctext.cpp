#include "cgen/ctext.h"

#include <cstdio>

namespace cgen {
namespace {

bool printable(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// Three octal digits always, so a following digit cannot extend the escape.
void append_octal(std::string& out, unsigned char c)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\%03o", c);
    out += text;
}

std::string literal_text(std::string_view name, bool format)
{
    std::string out;
    out.reserve(name.size());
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
    return out;
}

}  // namespace

std::string comment_text(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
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
    return out;
}

std::string string_text(std::string_view name) { return literal_text(name, false); }

std::string format_text(std::string_view name) { return literal_text(name, true); }

}  // namespace cgen
