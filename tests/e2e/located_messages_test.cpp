// Located messages: every newcomer mistake of the table gets a
// "FILE:LINE:COL: error: TEXT" line naming the right place, word and cause,
// in both programs, beside the one-line messages; every located line
// follows the convention editors read.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run.h"

namespace {

// A circuit with inputs a, b and output y, made of the given statements.
std::string gates(const std::string& statements)
{
    return "top: circuit\n inputs a, b\n outputs y\n" + statements + " endcircuit\n";
}

// A half adder with an xor and the given statements.
std::string halfadd_with(const std::string& statements)
{
    return "halfadd: circuit\n inputs x1, x2\n outputs s, c\n xor (x1,x2),s\n" + statements + " endcircuit\n";
}
// The table below copies this string while it is being initialised. Objects in one source file are
// initialised in the order of their definitions, so this one must stay above the table.
const std::string halfadd = halfadd_with(" and (x1,x2),c\n");

// A top circuit calling halfadd, then halfadd with the given statements.
std::string calls_halfadd(const std::string& statements)
{
    return "top: circuit\n inputs a, b\n outputs s, c\nh1: halfadd (a,b),(s,c)\n endcircuit\n" +
           halfadd_with(statements);
}

// One row of the table: a faulty description and the exact first line of the located message it
// must cause. The quoted source and the caret line are left out here, since the second test checks
// them for whatever messages appear.
struct Mistake {
    const char* name;
    std::string description;  // written as sim.ckt
    const char* func_line;    // the located line cktfunc prints ("" for none)
    const char* event_line;   // cktevent's, when it differs (nullptr: the same)
};

const Mistake mistakes[] = {
    {"misspelt_gate_type",
         gates(" xro (a,b),y\n"),
         "sim.ckt:4:2: error: unknown gate type or circuit 'xro'; did you mean 'xor'?",
         nullptr},
    {"transposed_gate_type",
         gates(" adn (a,b),y\n"),
         "sim.ckt:4:2: error: unknown gate type or circuit 'adn'; did you mean 'and'?",
         nullptr},
    {"misspelt_circuit_name",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs s, c\n"
         "h1: halfad (a,b),(s,c)\n"
         " endcircuit\n" +
             halfadd,
         "sim.ckt:4:5: error: unknown gate type or circuit 'halfad'; did you mean 'halfadd'?",
         nullptr},
    {"misspelt_outputs_keyword",
         "top: circuit\n"
         " inputs a, b\n"
         " ouputs y\n"
         " and (a,b),y\n"
         " endcircuit\n",
         "sim.ckt:3:2: error: unknown statement word 'ouputs'; did you mean 'outputs'?",
         nullptr},
    {"misspelt_inputs_keyword",
         "top: circuit\n"
         " inptus a, b\n"
         " outputs y\n"
         " and (a,b),y\n"
         " endcircuit\n",
         "sim.ckt:2:2: error: unknown gate type or circuit 'inptus'; did you mean 'inputs'?",
         nullptr},
    {"misspelt_endcircuit",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs y\n"
         " and (a,b),y\n"
         " endcircut\n",
         "sim.ckt:5:2: error: unknown statement word 'endcircut'; did you mean 'endcircuit'?",
         nullptr},
    {"statement_without_leading_blank",
         gates("and (a,b),y\n"),
         "sim.ckt:4:1: error: statement 'and' must begin with a blank (a word at the start of a line is a label and needs ':')",
         nullptr},
    {"blank_before_label_colon",
         gates("g1 : and (a,b),y\n"),
         "sim.ckt:4:1: error: no blank may stand between label 'g1' and its ':'",
         nullptr},
    {"missing_endcircuit_at_end",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs y\n"
         " and (a,b),y\n",
         "sim.ckt:1:1: error: circuit 'top' has no 'endcircuit' line",
         nullptr},
    {"missing_endcircuit_before_next_circuit",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs s, c\n"
         "h1: halfadd (a,b),(s,c)\n"
         "\n"
         "halfadd: circuit\n"
         " inputs x1, x2\n"
         " outputs s, c\n"
         " xor (x1,x2),s\n"
         " and (x1,x2),c\n"
         " endcircuit\n",
         "sim.ckt:1:1: error: circuit 'top' has no 'endcircuit' line",
         nullptr},
    {"blank_inside_parentheses",
         gates(" and ( a,b),y\n"),
         "sim.ckt:4:7: error: syntax error at blank; expected a name",
         nullptr},
    {"blank_around_equals",
         gates(" and (a,b),y, w = 1\n"),
         "sim.ckt:4:16: error: syntax error at blank; expected '='",
         nullptr},
    {"missing_comma_before_outputs",
         gates(" and (a,b) y\n"),
         "sim.ckt:4:11: error: syntax error at blank; expected ','",
         nullptr},
    {"missing_closing_parenthesis",
         gates(" and (a,b,y\n"),
         "sim.ckt:4:12: error: syntax error at end of line; expected ',' or ')'",
         nullptr},
    {"missing_comma_in_list",
         gates(" and (a b),y\n"),
         "sim.ckt:4:8: error: syntax error at blank; expected ',' or ')'",
         nullptr},
    {"unexpected_character",
         gates(" and (a,b)!,y\n"),
         "sim.ckt:4:11: error: syntax error at '!'; expected ','",
         nullptr},
    {"long_unexpected_word",  // the message quotes the token twice: its text must stay put
         gates(" and (a,b)abcdefghijklmnopqrstuvwxyz0123456789,y\n"),
         "sim.ckt:4:11: error: syntax error at 'abcdefghijklmnopqrstuvwxyz0123456789'; expected ','",
         nullptr},
    {"loop_of_plain_gates",
         gates("l1: nor (a,y2),y\nl2: nor (b,y),y2\n"),
         "sim.ckt:4:5: error: loop of gates: gate 'l1' (line 4) -> gate 'l2' (line 5) -> back to gate 'l1'",
         nullptr},
    {"not_with_two_inputs",
         gates(" not (a,b),y\n"),
         "sim.ckt:4:2: error: 'not' gate has 2 inputs and 1 output; 'not' takes 1 input and 1 output",
         nullptr},
    {"and_with_one_input",
         "top: circuit\n"
         " inputs a\n"
         " outputs y\n"
         " and a,y\n"
         " endcircuit\n",
         "sim.ckt:4:2: error: 'and' gate has 1 input and 1 output; 'and' takes 2 or more inputs and 1 output",
         nullptr},
    {"flip_flop_missing_clock",
         "top: circuit\n"
         " inputs d\n"
         " outputs q\n"
         " dff d,q\n"
         " endcircuit\n",
         "sim.ckt:4:2: error: 'dff' gate has 1 input and 1 output; 'dff' takes 2 inputs and 1 or 2 outputs",
         nullptr},
    {"misspelt_net_read",
         gates(" and (a,b),sum1\n not sum,y\n"),
         "sim.ckt:5:6: error: signal 'sum' is never driven; did you mean 'sum1'?",
         nullptr},
    {"output_never_driven",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs cout\n"
         " and (a,b),cout1\n"
         " endcircuit\n",
         "sim.ckt:3:10: error: output 'cout' is never driven; did you mean 'cout1'?",
         nullptr},
    {"input_never_read",
         "top: circuit\n"
         " inputs a, b, cin\n"
         " outputs y\n"
         " and (a,b),y\n"
         " endcircuit\n",
         "sim.ckt:2:15: error: input 'cin' is never read",
         nullptr},
    {"call_with_too_few_outputs",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs s\n"
         "h1: halfadd (a,b),s\n"
         " endcircuit\n" +
             halfadd,
         "sim.ckt:4:5: error: call of circuit 'halfadd' has 2 inputs and 1 output; the circuit has 2 inputs and 2 outputs",
         nullptr},
    {"wrong_count_inside_called_circuit",
         calls_halfadd(" not (x1,x2),c\n"),
         "sim.ckt:10:2: error: 'not' gate has 2 inputs and 1 output; 'not' takes 1 input and 1 output",
         nullptr},
    {"undriven_net_inside_called_circuit",
         calls_halfadd(" and (x1,carry),c\n"),
         "sim.ckt:10:10: error: signal 'carry' (h1.carry) is never driven",
         nullptr},
    {"two_plain_drivers",
         gates(" not a,y\n not b,y\n"),
         "sim.ckt:3:10: error: net 'y' has 2 drivers: 'not' gate (line 4), 'not' gate (line 5); only three-state buffers and transmission gates may share a net",
         nullptr},
    {"wide_net_in_event_program",
         gates(" wire a, width=8\n wire b, width=8\n wire y, width=8\n and (a,b),y\n"),
         "",
         "sim.ckt:2:9: error: net 'a' is 8 bits wide; cktevent simulates one-bit nets, cktfunc simulates words"},
    {"unknown_fault_kind",
         gates("g1: and (a,b),y\n fault g1, o1, sa2\n"),
         "sim.ckt:5:16: warning: unknown fault kind 'sa2'; did you mean 'sa0'? (the kinds are sa0, sa1, wfn, wis, mii, eis, wil, sho, eir, wir)",
         nullptr},
    {"fault_on_missing_gate",
         gates("g1: and (a,b),y\n fault g2x, o1, sa0\n"),
         "sim.ckt:5:8: error: fault on gate 'g2x', which this circuit does not have",
         nullptr},
    {"fault_on_misspelt_gate",
         gates("gate1: and (a,b),y\n fault gate2, o1, sa0\n"),
         "sim.ckt:5:8: error: fault on gate 'gate2', which this circuit does not have; did you mean 'gate1'?",
         nullptr},
    {"misspelt_wire_attribute",
         gates(" wire y, widht=8\n and (a,b),y\n"),
         "sim.ckt:4:10: error: unknown wire attribute 'widht'; did you mean 'width'? (a wire takes width= and type=)",
         nullptr},
    {"misspelt_net_type",
         gates(" wire y, type=(active_lo)\n and (a,b),y\n"),
         "sim.ckt:4:16: error: unknown net type 'active_lo'; did you mean 'active_low'?",
         nullptr},
    {"zero_width",
         gates(" wire y, width=0\n and (a,b),y\n"),
         "sim.ckt:4:16: error: width '0' is not a number of bits from 1 to 32767",
         nullptr},
    {"duplicate_gate_label",
         gates("g1: and (a,b),y1\ng1: or (a,b),y\n not y1,y2\n"),
         "sim.ckt:5:1: error: gate 'g1' is already declared",
         nullptr},
    {"input_declared_twice",
         "top: circuit\n"
         " inputs a, b, a\n"
         " outputs y\n"
         " and (a,b),y\n"
         " endcircuit\n",
         "sim.ckt:2:15: error: primary input 'a' is already declared",
         nullptr},
    {"circuit_declared_twice",
         halfadd + halfadd,
         "sim.ckt:7:1: error: circuit 'halfadd' is already declared",
         nullptr},
    {"misnamed_state_output",
         "sm: circuit clock=c\n"
         " inputs c\n"
         " outputs x, curent_state\n"
         "s0: asm_state A, B, o=x\n"
         "s1: asm_state B, A\n"
         " endcircuit\n"
         "top: circuit\n"
         " inputs c\n"
         " outputs x, st\n"
         "m: sm c, (x, st)\n"
         " endcircuit\n",
         "sim.ckt:3:13: error: output 'curent_state' of state machine 'sm' is asserted by no state; the state output must be named 'current_state'; did you mean 'current_state'?",
         "sim.ckt:10:4: error: gate 'm': cktevent does not simulate 'sm'; cktfunc does"},
    {"adder_output_too_narrow",
         "top: circuit\n"
         " inputs a, b\n"
         " outputs s\n"
         " wire a, width=4\n"
         " wire b, width=4\n"
         " wire s, width=2\n"
         " adder (a,b),s\n"
         " endcircuit\n",
         "sim.ckt:7:2: error: ADDER 'adder' gate output s invalid width",
         "sim.ckt:7:2: error: 'adder' gate: cktevent does not simulate 'adder'; cktfunc does"},
};

// The program runs inside dir and gets the bare file name, so its messages begin with "sim.ckt"
// and not with a path that changes from run to run. The exit status is left to the caller, as
// failure is the usual result here.
RunResult compile(const std::string& program, const std::string& description, const std::string& dir)
{
    write_file(dir + "/sim.ckt", description);
    return run_program({program, "sim.ckt"}, "", dir);
}

// The line ends are dropped, and a final line end adds no empty entry: "a\nb\n" gives two lines
// and "" gives none. Entry n - 1 is thus line n of the text, which the second test uses to look up
// source lines.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, so a message with the right beginning but a missing or additional hint at
// its end does not count.
bool has_line(const std::string& text, const std::string& line)
{
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

// A program under test; event tells whether a row's event_line, if it has one, replaces its
// func_line.
struct Program {
    const char* path;
    bool event;
};
const Program programs[] = {{CKTFUNC_PATH, false}, {CKTEVENT_PATH, true}};

// Runs each row through both programs and looks for the expected line among the located messages.
// Further messages are allowed, since one mistake can lead to others, but a row that expects none
// must have no located output.
TEST(LocatedMessages, EveryMistakeNamesItsPlaceWordAndCause)
{
    for (const Mistake& m : mistakes) {
        for (const Program& p : programs) {
            // A new directory for each run keeps the files written by one program or row from
            // being seen by the next.
            TempDir tmp;
            RunResult r = compile(p.path, m.description, tmp.path());
            // A null event_line falls back to func_line. For wide_net_in_event_program this gives
            // "" for cktfunc, which accepts the description, and the 8-bit message for cktevent.
            const char* expected = p.event && m.event_line ? m.event_line : m.func_line;
            // Names the row and the program in a failure report, as the same checks run for many
            // pairs of the two.
            SCOPED_TRACE(std::string(m.name) + " / " + p.path);
            // The search for a line cannot express that nothing is expected, so this case is
            // settled here. The exit status is not compared for such a row.
            if (*expected == '\0') {
                EXPECT_EQ(r.located, "");
                continue;
            }
            EXPECT_TRUE(has_line(r.located, expected)) << r.located;
            // Errors stop the run with the specified last line; warnings do not.
            const bool error = std::string(expected).find(": error: ") != std::string::npos;
            // The kind is read from the expected text itself: a row with ": error: " must end with
            // status 100, while unknown_fault_kind expects a warning and so status 0.
            EXPECT_EQ(r.status, error ? 100 : 0) << r.err;
        }
    }
}

// Every located message is "FILE:LINE:COL: KIND: TEXT", then the quoted
// source line with its number, then a caret under column COL.
TEST(LocatedMessages, EveryLineFollowsTheCompilerConvention)
{
    // The groups are file, line, column, kind and text. The file part may hold no colon, which
    // fixes where the numbers begin; the text may hold more colons, as in "error: gate 'm':
    // cktevent does not simulate".
    const std::regex head(R"(^([^:]+):(\d+):(\d+): (error|warning|note): (.+)$)");
    // The blanks before the number may vary, and the second group keeps the source line with its
    // own leading blank. It may be empty, so a message about an empty line would match too.
    const std::regex quoted(R"(^ *(\d+) \| (.*)$)");
    // The six blanks, the bar and one blank are as wide as the "    4 | " before the quoted text.
    // The group therefore holds just the blanks before the caret: one for column 2, none for
    // column 1. The tildes that follow are optional.
    const std::regex caret(R"(^      \| ( *)\^~*$)");
    // Counts the messages examined. A run with no located output passes the loop below without a
    // single check, so only this count shows that the test had something to look at.
    int checked = 0;
    for (const Mistake& m : mistakes) {
        for (const Program& p : programs) {
            TempDir tmp;
            RunResult r = compile(p.path, m.description, tmp.path());
            const std::vector<std::string> source = lines_of(m.description);
            const std::vector<std::string> lines = lines_of(r.located);
            SCOPED_TRACE(std::string(m.name) + " / " + p.path);
            // Messages must come in complete groups of three. The loop reads lines[i + 1] and
            // lines[i + 2] without a further test, so an incomplete group has to end the test
            // here.
            ASSERT_EQ(lines.size() % 3, 0u) << r.located;
            for (std::size_t i = 0; i < lines.size(); i += 3) {
                // The match results point into the strings held in lines and do not copy them, so
                // lines must outlive h, q and c.
                std::smatch h, q, c;
                ASSERT_TRUE(std::regex_match(lines[i], h, head)) << lines[i];
                ASSERT_TRUE(std::regex_match(lines[i + 1], q, quoted)) << lines[i + 1];
                ASSERT_TRUE(std::regex_match(lines[i + 2], c, caret)) << lines[i + 2];
                EXPECT_EQ(h[1].str(), "sim.ckt");
                const int line = std::stoi(h[2].str()), column = std::stoi(h[3].str());
                ASSERT_GE(line, 1);
                ASSERT_LE(line, static_cast<int>(source.size()));
                EXPECT_EQ(std::stoi(q[1].str()), line);
                // The quoted text must equal the description's line character for character. With
                // the number check above it, this catches a message that cites one line and shows
                // another.
                EXPECT_EQ(q[2].str(), source[line - 1]);
                // For 4:2 the caret line must have one blank before the caret. The length of the
                // underline is not compared, only where it starts.
                EXPECT_EQ(static_cast<int>(c[1].str().size()), column - 1);
                ++checked;
            }
        }
    }
    // More than 60 messages must have been checked over both programs. A row may add none for one
    // program, as the wide net does for cktfunc, or several when one mistake leads to more
    // messages.
    EXPECT_GT(checked, 2 * 30);
}

}  // namespace
