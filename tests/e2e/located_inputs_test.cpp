// Located messages name the user's own text whatever way it comes in:
// standard input, CR LF line ends, a macro file or a stimulus section of
// -n; and a fault kind is shown as written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run.h"

namespace {

const char* const programs[] = {CKTFUNC_PATH, CKTEVENT_PATH};

const std::string adder =
    "adder: circuit\n inputs a, b\n outputs s, c\n xor (a,b),s\n and (a,b),c\n endcircuit\n";

std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

TEST(LocatedInputs, StandardInputIsNamedStdin)
{
    for (const char* program : programs) {
        RunResult r = run_program({program}, "top: circuit\n inputs a, b\n outputs y\n xro (a,b),y\n endcircuit\n");
        EXPECT_EQ(r.located.rfind("<stdin>:4:2: error: unknown gate type or circuit 'xro'; did you mean 'xor'?\n", 0), 0u)
            << program << "\n" << r.located;
    }
}

// CR LF line ends read as LF: the same C text, no message; a mistake is
// still found at the same place, and the quoted line has no CR.
TEST(LocatedInputs, CrLfDescriptionsReadAsLf)
{
    for (const char* program : programs) {
        TempDir lf, crlf;
        write_file(lf.path() + "/adder.ckt", adder);
        write_file(crlf.path() + "/adder.ckt", with_crlf(adder));
        RunResult a = run_program({program, "adder.ckt"}, "", lf.path());
        RunResult b = run_program({program, "adder.ckt"}, "", crlf.path());
        EXPECT_EQ(b.status, 0) << program << b.err;
        EXPECT_EQ(b.err + b.located, a.err + a.located);
        EXPECT_EQ(read_file(crlf.path() + "/adder.c"), read_file(lf.path() + "/adder.c")) << program;
        EXPECT_EQ(run_program({crlf.path() + "/adder"}, "1 1\n1 0\n").out, "0,1\n1,0\n") << program;

        write_file(crlf.path() + "/bad.ckt", with_crlf("top: circuit\n inputs a, b\n outputs y\n adn (a,b),y\n endcircuit\n"));
        RunResult bad = run_program({program, "bad.ckt"}, "", crlf.path());
        EXPECT_EQ(bad.located,
                  "bad.ckt:4:2: error: unknown gate type or circuit 'adn'; did you mean 'and'?\n"
                  "    4 |  adn (a,b),y\n"
                  "      |  ^~~\n")
            << program;
    }
}

class LocatedPreprocessed : public testing::Test {
protected:
    void SetUp() override { setenv("CADLIB", "macros", 1); }
    void TearDown() override { unsetenv("CADLIB"); }

    RunResult compile(const char* program, const std::string& text)
    {
        std::filesystem::create_directory(dir + "/macros");
        write_file(dir + "/macros/half.mac",
                   "halfadd: circuit\n inputs x, y\n outputs s, c\n xro (x,y),s\n and (x,y),c\n endcircuit\n");
        write_file(dir + "/top.ckt", text);
        return run_program({program, "-n", "top.ckt"}, "", dir);
    }

    TempDir scratch;
    const std::string dir = scratch.path();
};

// A mistake in a macro file is reported at the macro file's line, not at
// the line of the expanded text.
TEST_F(LocatedPreprocessed, MacroFileMistakeNamesTheMacroFile)
{
    const std::string top = "top: circuit\n inputs a, b\n outputs s, c\nh1: halfadd (a,b),(s,c)\n endcircuit\ninclude half.mac\n";
    for (const char* program : programs) {
        RunResult r = compile(program, top);
        EXPECT_EQ(r.status, 100);
        EXPECT_EQ(r.located,
                  "macros/half.mac:4:2: error: unknown gate type or circuit 'xro'; did you mean 'xor'?\n"
                  "    4 |  xro (x,y),s\n"
                  "      |  ^~~\n")
            << program;
    }
}

// A stimulus mistake after an inclusion is reported at the user's line,
// beside the preprocessor's own message about the expanded text.
TEST_F(LocatedPreprocessed, StimulusMistakeNamesTheUsersLine)
{
    const std::string top = "include half.mac\ntop: circuit\n inputs a, b\n outputs s, c\nh1: halfadd (a,b),(s,c)\n"
                            " endcircuit\nstimulus\n sett a 1\nendstimulus\n";
    RunResult r = compile(CKTFUNC_PATH, top);
    EXPECT_NE(r.err.find("driver: line 13: unknown command sett"), std::string::npos) << r.err;
    EXPECT_EQ(r.located.rfind("top.ckt:8:2: error: stimulus: unknown command sett; did you mean 'set'?\n"
                              "    8 |  sett a 1\n"
                              "      |  ^~~~\n",
                              0),
              0u)
        << r.located;
}

// An unknown fault kind is a warning at its word; the fault simulator's
// notice shows the kind as written.
TEST(LocatedInputs, UnknownFaultKindIsShownAsWritten)
{
    TempDir tmp;
    write_file(tmp.path() + "/f.ckt",
               "top: circuit\n inputs a, b\n outputs y\ng1: and (a,b),y\n fault g1, o1, sa2\n endcircuit\n");
    RunResult r = run_program({CKTFUNC_PATH, "-F", "f.ckt"}, "", tmp.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Faults of kind sa2 are not simulated\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.located.rfind("f.ckt:5:16: warning: unknown fault kind 'sa2'", 0), 0u) << r.located;
}

}  // namespace
