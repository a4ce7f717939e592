// Tokens of the description language: rule priorities, longest match,
// comments, quoted strings, line counting and the token length limit.
#include <gtest/gtest.h>

#include "frontend/parse.h"
#include "support/parse_support.h"
#include "support/stopped.h"

namespace {

// Runs texts through the scanner and compares the tokens it returns: their codes alone in the rule
// table, and their stored text, line and place in the tests after it. The short names keep the
// expected sequences readable. The last tests cover two separate length rules, a cut of the stored
// text at 500 characters and a hard stop at a limit that depends on the program.
constexpr int B = BLANK_TOKEN, E = EOL_TOKEN, I = ID_TOKEN, C = COMMA_TOKEN;

// Drops text and line numbers, so the table checks only how the input is divided and classified.
std::vector<int> codes_of(const std::string& text)
{
    std::vector<int> out;
    for (const ScannedToken& t : scan_text(text)) out.push_back(t.token);
    return out;
}

struct TokenCase {
    const char* name;
    std::string text;
    std::vector<int> tokens;
};

class ScannerTokens : public testing::TestWithParam<TokenCase> {};

TEST_P(ScannerTokens, ProducesTheTokenSequence)
{
    EXPECT_EQ(codes_of(GetParam().text), GetParam().tokens) << GetParam().text;
}

// Blanks before a line end or semicolon belong to that end token, and a comma takes the blanks and
// line ends on both sides. A comment needs a blank before it and text after it. In "a, comment x"
// the comma has already taken the blank, so the word is an ordinary one. A comment also swallows
// its line end: " x comment it; here\n y\n" gives no end token after x, and the semicolon inside
// doesn't close the comment. A keyword counts only as a whole unquoted word, since the longest
// match wins.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScannerTokens,
    testing::Values(
        TokenCase{"word_chars", "a_b.c$*-9 -", {I, B, I}},
        TokenCase{"punctuation", "(a=b:c)", {LPAREN_TOKEN, I, EQUALS_TOKEN, I, COLON_TOKEN, I, RPAREN_TOKEN}},
        TokenCase{"blanks_in_parens", "( a )", {LPAREN_TOKEN, B, I, B, RPAREN_TOKEN}},
        TokenCase{"trailing_blanks_absorbed_by_eol", " x \t\n", {B, I, E}},
        TokenCase{"blank_line_is_one_eol", "  \t \n", {E}},
        TokenCase{"semicolon_with_blanks", "a  ;b", {I, E, I}},
        TokenCase{"comma_run_over_lines", "a \t, \n\n   b", {I, C, I}},
        TokenCase{"other_character", "{", {'{'}},
        TokenCase{"carriage_return_is_a_character", "a\r\n", {I, '\r', E}},
        TokenCase{"comment_swallows_line_end", " x comment it; here\n y\n", {B, I, B, I, E}},
        TokenCase{"comment_after_semicolon", " x; comment more\n", {B, I, E}},
        TokenCase{"comment_at_input_end_with_semicolon", " x comment more;", {B, I}},
        TokenCase{"comment_at_line_start_is_a_word", "comment x\n", {I, B, I, E}},
        TokenCase{"comment_without_text_is_a_word", "  comment\n", {B, I, E}},
        TokenCase{"comment_after_comma_is_a_word", "a, comment x\n", {I, C, I, B, I, E}},
        TokenCase{"upper_case_comment_is_a_word", " COMMENT x\n", {B, I, B, I, E}},
        TokenCase{"keywords_fold_case",
                  "CIRCUIT EndCircuit Inputs output IOS cktname Wire FAULT zeroes ONES romword PlaWord",
                  {CIRCUIT_TOKEN, B, ENDCIRCUIT_TOKEN, B, INPUT_TOKEN, B, OUTPUT_TOKEN, B, IO_TOKEN, B,
                   CKTNAME_TOKEN, B, WIRE_TOKEN, B, FAULT_TOKEN, B, ZERO_TOKEN, B, ONE_TOKEN, B,
                   ROMWORD_TOKEN, B, PLAWORD_TOKEN}},
        TokenCase{"keyword_plus_letters_is_a_word", "ZEROESx wires inputx circuit1", {I, B, I, B, I, B, I}},
        TokenCase{"quoted_keyword_is_a_word", "\"one\"", {I}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scanner, WordsAndQuotedStringsLandInIdval)
{
    auto tokens = scan_text("ab \"\" \"x y\nz\" q\n");
    // Blanks are tokens too and take the odd places 1, 3 and 5, which is why the words are read at
    // even indexes. Stopping here keeps the indexing below within range.
    ASSERT_EQ(tokens.size(), 8u);
    EXPECT_EQ(tokens[0], (ScannedToken{I, "ab", 1}));
    EXPECT_EQ(tokens[2], (ScannedToken{I, "", 1}));
    EXPECT_EQ(tokens[4], (ScannedToken{I, "x y\nz", 2}));  // the line end inside counts
    EXPECT_EQ(tokens[6], (ScannedToken{I, "q", 2}));
    EXPECT_EQ(tokens[7], (ScannedToken{E, "", 3}));
}

// A token's text is read back from the description when a message quotes
// it: blanks trimmed, line ends inside kept, a carriage return kept.
TEST(Scanner, PlacesQuoteEachTokenAsWritten)
{
    struct Expected {
        int line, column;
        std::string text;
    };
    const std::vector<Expected> expected = {
        {1, 1, "ab"}, {1, 3, ""}, {1, 4, "\"x y\nz\""}, {2, 4, ","}, {4, 2, "q"}, {4, 3, "\r"}, {4, 4, ";"},
    };
    const std::vector<TokenPlace> places = scan_places("ab \"x y\nz\"\t,\n\n q\r;");
    ASSERT_EQ(places.size(), expected.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(places[i].pos.line, expected[i].line);
        EXPECT_EQ(places[i].pos.column, expected[i].column);
        EXPECT_EQ(places[i].text, expected[i].text);
    }
}

TEST(Scanner, CountsLineEndsInCommaRunsAndComments)
{
    auto tokens = scan_text("a,\n\n b comment c\n d\n");
    std::vector<int> lines;
    for (const auto& t : tokens) lines.push_back(t.line);
    // a, COMMA (to line 3), b, comment discarded (to line 4), BLANK, d, EOL (to 5)
    EXPECT_EQ(lines, (std::vector<int>{1, 3, 3, 4, 4, 5}));
}

TEST(Scanner, LongWordsAreCutToFiveHundredCharacters)
{
    // The cut-off characters are discarded and don't come back as another word, so there are still
    // three tokens. For the quoted string the quotes aren't part of the 500.
    auto tokens = scan_text(std::string(600, 'w') + " \"" + std::string(501, 'q') + "\"");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, std::string(500, 'w'));
    EXPECT_EQ(tokens[2].text, std::string(500, 'q'));
}

// The limit applies to the token as read, before its text is cut to 500, so a word of the longest
// accepted length still scans as one token.
struct LimitCase {
    Program which;
    std::size_t longest_accepted;
};

class ScannerTokenLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(ScannerTokenLimit, StopsOnATokenLongerThanTheLimit)
{
    std::size_t limit = GetParam().longest_accepted;
    EXPECT_EQ(scan_text(std::string(limit, 'a'), GetParam().which).size(), 1u);
    // One character more ends the program with status 2, so the scan has to run inside
    // run_until_stopped.
    Stopped word = run_until_stopped([&] { scan_text(std::string(limit + 1, 'a'), GetParam().which); });
    EXPECT_EQ(word.status, 2);
    EXPECT_EQ(word.err, "token too large, exceeds YYLMAX\n");
    // The same number of letters that passed as a bare word fails here, because the two quotes
    // count towards the limit.
    Stopped quoted = run_until_stopped([&] { scan_text("\"" + std::string(limit, 'a') + "\"", GetParam().which); });
    EXPECT_EQ(quoted.status, 2);
    EXPECT_NE(quoted.err.find("token too large"), std::string::npos);
}

// The scan therefore stops at 8192 characters under event and at 1024 under func.
INSTANTIATE_TEST_SUITE_P(Programs, ScannerTokenLimit,
                         testing::Values(LimitCase{Program::event, 8191}, LimitCase{Program::func, 1023}));

}  // namespace
