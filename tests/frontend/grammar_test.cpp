// Acceptance and rejection of whole descriptions, with the line numbers of
// the syntax errors, and the recovery after an error.
#include <gtest/gtest.h>

#include "model/globals.h"
#include "support/parse_support.h"

namespace {

// Feeds whole descriptions to the parser and compares the complete standard error text, the
// returned result and the cktbad flag with what each table row expects. Each row goes through
// parse_text once, and rows without a result of their own expect 0, even when errors are reported.
// The two recovery tests then look at the networks left in the model after an error, to show what
// was kept, dropped or named by the parser.
struct GrammarCase {
    const char* name;
    std::string text;
    std::string messages;  // expected standard error
    // Stays 0 when the parser recovers and reaches a proper end; rows set 1 where the input ends
    // at a point the grammar can't accept, as in empty_input.
    int result = 0;
};

class Grammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(Grammar, ReportsExactlyTheExpectedErrors)
{
    const GrammarCase& c = GetParam();
    ParseOutcome out = parse_text(c.text);
    EXPECT_EQ(out.messages, c.messages) << c.text;
    EXPECT_EQ(out.result, c.result);
    // One syntax error is enough to mark the description bad, even if the parser recovered and
    // returned 0.
    EXPECT_EQ(out.cktbad, c.messages.empty() ? 0 : 1);
}

// Holds the accepted forms that are easy to lose: singular and plural keywords, a comma that
// carries a list onto the next line, a semicolon followed by a blank, a label alone on its line,
// quoted fault text, and empty lines between and after circuits.
const std::string every_statement =
    " circuit top, kind=x\n"
    " cktname other\n"
    " inputs a, b,\n"
    "   c\n"
    " outputs y; io p\n"
    " zero z0; one z1\n"
    "g1:\n"
    "g2: and a, b\n"
    " or (a,b,c), (y), w=1, v=(1,2)\n"
    " wire a, width=1\n"
    " fault g1, i0, sa0\n"
    " fault g1, o0, sa1, \"free text\"\n"
    "\n"
    "end: endcircuit\n"
    "\n"
    " circuit\n"
    " romword 1f, 0\n"
    " plaword 1x0, 3\n"
    " endcircuit\n\n";

INSTANTIATE_TEST_SUITE_P(
    Descriptions, Grammar,
    testing::Values(
        GrammarCase{"every_statement_form", every_statement, ""},
        GrammarCase{"gate_at_column_zero", circuit("c", " inputs a\nand a, b\n"),
                    "Error on line 3, syntax error\n"},
        GrammarCase{"label_then_empty_line", circuit("c", "g1:\n\n and a, b\n"),
                    "Error on line 4, syntax error\n"},
        GrammarCase{"label_then_line_with_blank", circuit("c", "g1:\n and a, b\n"),
                    "Error on line 3, syntax error\n"},
        GrammarCase{"blank_inside_parentheses", circuit("c", " and ( a,b), c\n"),
                    "Error on line 2, syntax error\n"},
        GrammarCase{"blank_around_equals", circuit("c", " and a, b, w = 1\n"),
                    "Error on line 2, syntax error\n"},
        GrammarCase{"blank_before_colon", circuit("c", "g1 : and a, b\n"),
                    "Error on line 2, syntax error\n"},
        GrammarCase{"second_statement_needs_blank", circuit("c", " inputs a;outputs b\n"),
                    "Error on line 2, syntax error\n"},
        GrammarCase{"error_at_line_end_counts_next_line", circuit("c", " inputs\n"),
                    "Error on line 3, syntax error\n"},
        GrammarCase{"consecutive_errors_both_reported", circuit("c", " and a\n or b\n"),
                    "Error on line 3, syntax error\nError on line 4, syntax error\n"},
        GrammarCase{"fault_with_two_words", circuit("c", " and a, b\n fault g, i0\n"),
                    "Error on line 4, syntax error\n"},
        GrammarCase{"unexpected_character", circuit("c", " and a{, b\n"),
                    "Error on line 2, syntax error\n"},
        GrammarCase{"empty_input", "", "Error on line 1, syntax error\n", 1},
        GrammarCase{"only_empty_lines", "\n\n", "Error on line 3, syntax error\n", 1},
        GrammarCase{"missing_endcircuit", " circuit c\n and a, b\n", "Error on line 3, syntax error\n", 1},
        // The end line is skipped as a faulty statement; the input then ends
        // inside the circuit.
        GrammarCase{"endcircuit_right_after_header", " circuit c\n endcircuit\n",
                    "Error on line 2, syntax error\nError on line 3, syntax error\n", 1},
        // The extra line is taken as a faulty header of one more circuit.
        GrammarCase{"text_after_last_endcircuit", circuit("c", "\n") + " and a, b\n",
                    "Error on line 4, syntax error\nError on line 5, syntax error\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrammarRecovery, FaultyHeaderStartsAFreshUnnamedCircuit)
{
    ParseOutcome out = parse_text(circuit("first", " inputs a\n") +
                                  "lab: circuit {\n inputs b\n endcircuit\n");
    EXPECT_EQ(out.messages, "Error on line 4, syntax error\n");
    auto list = networks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list[0]->name(), "first");
    EXPECT_EQ(net_names(list[0]), (std::vector<std::string>{"a"}));
    // The label of the faulty header is dropped; the circuit gets a generated name.
    EXPECT_STREQ(list[1]->name(), "_N000001");
    EXPECT_EQ(net_names(list[1]), (std::vector<std::string>{"b"}));
}

TEST(GrammarRecovery, FaultyStatementIsSkippedWhole)
{
    // The missing comma between a and b is the error.
    ParseOutcome out = parse_text(circuit("c", " inputs a\n and a b, c\n or a, d\n"));
    EXPECT_EQ(out.messages, "Error on line 3, syntax error\n");
    ASSERT_EQ(networks().size(), 1u);
    // Number 1 goes to the or gate, so the skipped and gate neither stays in the list nor uses up
    // a generated name.
    EXPECT_EQ(gate_names(networks()[0]), (std::vector<std::string>{"_G000001"}));
    EXPECT_EQ(networks()[0]->gatelist[0]->ctype, "or");
}

}  // namespace
