// The pieces of located messages: suggestions by edit distance, the
// message form with its quoted line and caret, positions of words, and the
// line map of -n.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diag/located.h"
#include "diag/source_text.h"
#include "diag/suggest.h"
#include "support/run.h"

namespace {

TEST(Suggestions, NearestKnownWordWithinAThirdOfTheLength)
{
    const std::vector<std::string> types = {"and", "or", "nand", "xor", "xnor", "dff", "endcircuit", "outputs"};
    struct Row {
        const char* word;
        const char* nearest;  // "" for no suggestion
    } rows[] = {
        {"xro", "xor"},           // two neighbours swapped: one edit
        {"adn", "and"},
        {"XRO", "xor"},           // letter case does not count
        {"endcircut", "endcircuit"},
        {"ouputs", "outputs"},
        {"nadn", "nand"},
        {"xyz", ""},              // too far from everything
        {"an", ""},               // too short to guess at
        {"and", "nand"},          // a word is never its own suggestion
        {"endcrcut", "endcircuit"},  // two edits in eight letters
    };
    for (const Row& r : rows) EXPECT_EQ(nearest_word(r.word, types), r.nearest) << r.word;
    EXPECT_EQ(did_you_mean("xro", types), "; did you mean 'xor'?");
    EXPECT_EQ(did_you_mean("qqq", types), "");
}

TEST(Suggestions, EditDistanceCountsSwapsAsOne)
{
    EXPECT_EQ(edit_distance("xro", "xor"), 1);
    EXPECT_EQ(edit_distance("", "abc"), 3);
    EXPECT_EQ(edit_distance("kitten", "sitting"), 3);
    EXPECT_EQ(edit_distance("ca", "abc"), 3);  // no swap across an insertion
}

class LocatedFormat : public testing::Test {
protected:
    void SetUp() override
    {
        source_reset("top.ckt");
        source_append("top: circuit\n\tand (a,b),y\n xro (x,y),s\r\n");
    }
};

TEST_F(LocatedFormat, QuotesTheLineWithACaretUnderTheWord)
{
    EXPECT_EQ(format_located(Severity::error, {3, 2}, "xro", "unknown gate type"),
              "top.ckt:3:2: error: unknown gate type\n"
              "    3 |  xro (x,y),s\n"
              "      |  ^~~\n");
    // A tab before the word stays a tab under it, so the caret lines up.
    EXPECT_EQ(format_located(Severity::note, {2, 2}, "and", "here"),
              "top.ckt:2:2: note: here\n"
              "    2 | \tand (a,b),y\n"
              "      | \t^~~\n");
    EXPECT_EQ(format_located(Severity::warning, {}, "", "somewhere"), "top.ckt: warning: somewhere\n");
}

TEST_F(LocatedFormat, FindsWholeWordsOnly)
{
    // "x" inside "xro" is no match; the x after the parenthesis is.
    EXPECT_EQ(source_find_word(3, 3, "x").column, 7);
    EXPECT_EQ(source_find_word(2, 3, "y").line, 2);
    EXPECT_EQ(source_find_word(2, 3, "y", true).line, 3);
    // Not found: the first word of the first line searched.
    EXPECT_EQ(source_find_word(3, 3, "q").column, 2);
}

// The text is kept in large blocks: lines cut across reads, and lines
// longer than a block, must come back whole and in order.
TEST(SourceLines, ComeBackWholeWhateverTheReadsAndLengths)
{
    const std::string long_line(5u << 20, 'w');  // longer than one block
    const std::vector<std::string> lines = {"top: circuit", long_line, "", " and (a,b),y\r", long_line + "z", "end"};
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    all.pop_back();  // the last line has no line end
    for (std::size_t chunk : {all.size(), std::size_t{4093}, std::size_t{1} << 20}) {
        source_reset("t.ckt");
        for (std::size_t at = 0; at < all.size(); at += chunk) source_append(std::string_view(all).substr(at, chunk));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string want = lines[i];
            if (!want.empty() && want.back() == '\r') want.pop_back();
            EXPECT_EQ(source_line(static_cast<int>(i) + 1), want) << "line " << i + 1 << ", reads of " << chunk;
        }
        EXPECT_EQ(source_line(static_cast<int>(lines.size()) + 1), "");
        EXPECT_EQ(source_line(0), "");
    }
    source_clear_text();
    source_append("ab");
    source_append("c\n\nde");
    source_append("f\n");
    EXPECT_EQ(source_line(1), "abc");
    EXPECT_EQ(source_line(2), "");
    EXPECT_EQ(source_line(3), "def");
    EXPECT_EQ(source_line(4), "");
}

TEST_F(LocatedFormat, MappedLinesNameTheirOwnFileAndColumn)
{
    TempDir tmp;
    const std::string macro = tmp.path() + "/half.mac";
    write_file(macro, "halfadd: circuit\n   xro (x,y),s\n");
    write_file(tmp.path() + "/map", "1\ttop.ckt\n2\ttop.ckt\n2\t" + macro + "\n");
    source_read_line_map(tmp.path() + "/map");
    // The macro line is indented differently: the word is found there.
    EXPECT_EQ(format_located(Severity::error, {3, 2}, "xro", "bad"),
              macro + ":2:4: error: bad\n"
              "    2 |    xro (x,y),s\n"
              "      |    ^~~\n");
    EXPECT_EQ(source_origin(2).file, "top.ckt");
}

TEST(LocatedLines, AreTakenOutOfStandardErrorWithTheirQuotedLines)
{
    std::string err = "Error on line 4, syntax error\n"
                      "a.ckt:4:2: error: unknown\n"
                      "    4 |  xro\n"
                      "      |  ^~~\n"
                      "Specification error\n";
    EXPECT_EQ(take_located_lines(err), "a.ckt:4:2: error: unknown\n    4 |  xro\n      |  ^~~\n");
    EXPECT_EQ(err, "Error on line 4, syntax error\nSpecification error\n");
}

}  // namespace
