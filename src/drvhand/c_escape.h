// Text for the inside of a C string literal: a name written this way can
// neither end the literal nor change it. Letters, digits and ordinary
// punctuation stay as they are; a double quote, a backslash and a
// question mark (trigraphs) get a backslash, other bytes become three-digit
// octal escapes. Header-only so that the outside programs can use it too.
#pragma once

#include <string>
#include <string_view>

inline std::string c_string_body(std::string_view text)
{
    static const char digits[] = "01234567";
    std::string body;
    body.reserve(text.size());
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\' || c == '?') {
            body += '\\';
            body += ch;
        } else if (c < 0x20 || c >= 0x7f) {
            body += '\\';
            body += digits[(c >> 6) & 7];
            body += digits[(c >> 3) & 7];
            body += digits[c & 7];
        } else {
            body += ch;
        }
    }
    return body;
}
