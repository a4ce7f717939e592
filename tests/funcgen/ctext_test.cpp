// Source names pasted into generated comments and string literals.
#include <gtest/gtest.h>

#include "cgen/ctext.h"

namespace {

// A star alone passes through unchanged even in a comment; only a star followed by a slash would
// close it.
TEST(CText, WordCharactersComeOutUnchanged)
{
    const std::string word = "Ab_09$*-.x.L";
    EXPECT_EQ(cgen::comment_text(word), word);
    EXPECT_EQ(cgen::string_text(word), word);
    EXPECT_EQ(cgen::format_text(word), word);
}

// Comments break up star-slash and write a newline as octal to stay on one line. Strings also
// escape quotes, question marks (trigraphs) and high bytes, and formats double the percent sign.
// Octal escapes have three digits, so a tab before 1 gives \0111 and the 1 stays a separate
// character.
TEST(CText, NamesCannotEndACommentOrString)
{
    struct {
        std::string name, comment, string, format;
    } cases[] = {
        {"a*/b", "a*\\/b", "a*/b", "a*/b"},
        {"*/*/", "*\\/*\\/", "*/*/", "*/*/"},
        {"q\"x", "q\"x", "q\\\"x", "q\\\"x"},
        {"back\\", "back\\\\", "back\\\\", "back\\\\"},
        {"line\nend", "line\\012end", "line\\012end", "line\\012end"},
        {"50%d", "50%d", "50%d", "50%%d"},
        {"?\?/", "?\?/", "\\?\\?/", "\\?\\?/"},
        {"\t1", "\\0111", "\\0111", "\\0111"},
        {"\xc3\xa9", "\xc3\xa9", "\\303\\251", "\\303\\251"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cgen::comment_text(c.name), c.comment) << c.name;
        EXPECT_EQ(cgen::string_text(c.name), c.string) << c.name;
        EXPECT_EQ(cgen::format_text(c.name), c.format) << c.name;
    }
}

}  // namespace
