// Source names written into generated C text.
//
// Names of circuits, gates and nets may be quoted in the input and then hold
// any character. Before such a name is pasted into a comment or a string
// literal it is rewritten so that it cannot end the comment or the string,
// start a preprocessor line or act as a printf conversion. Names made of the
// word characters (letters, digits, "$*-._") come out unchanged.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace cgen {

// For the inside of a /* ... */ comment: "*/" becomes "*\/", control
// characters and backslashes are written as C escapes.
std::string comment_text(std::string_view name);
void append_comment_text(std::string& out, std::string_view name);
// "   /* gate NAME */" and a line end, the name as in comment_text.
void write_gate_comment(std::FILE* out, std::string_view name);

// For the inside of a C string literal: backslash, double quote, '?'
// (trigraphs) and every byte outside printable ASCII become escapes, so the
// literal's value is the name itself.
std::string string_text(std::string_view name);
void append_string_text(std::string& out, std::string_view name);  // the same, appended

// For the inside of a string literal used as a printf format: as
// string_text, and '%' doubled, so the printed text is the name itself.
std::string format_text(std::string_view name);

}  // namespace cgen
