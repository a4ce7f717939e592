// The stimulus preprocessor on its own: what it passes on as the
// description, the driver file it writes, and when it declines.
#include <gtest/gtest.h>

#include "support/run.h"

namespace {

// What one run leaves behind: exit status, the description on standard output, messages, and the
// text of the driver file.
struct StimulusPrepRun {
    RunResult result;
    std::string driver_file;
};

StimulusPrepRun run_stimulusprep(const std::string& input)
{
    TempDir tmp;
    const std::string& dir = tmp.path();
    StimulusPrepRun run;
    run.result = run_program({TOOLS_DIR "/driver", dir + "/drv"}, input);
    // Read before returning, because the temporary directory goes away with tmp at the end of this
    // function.
    run.driver_file = read_file(dir + "/drv");
    return run;
}

TEST(StimulusPrep, WithoutStimulusTheDescriptionPassesUnchanged)
{
    // The empty line and the missing final newline are deliberate: both must come through
    // unchanged. Status 1 then tells the caller that there is no driver file to use.
    const std::string text = "c: circuit\n inputs a\n\n outputs b\n buf a,b\n endcircuit";
    StimulusPrepRun run = run_stimulusprep(text);
    EXPECT_EQ(run.result.status, 1);
    EXPECT_EQ(run.result.out, text);
    EXPECT_EQ(run.driver_file, "");
}

TEST(StimulusPrep, StimulusBecomesDirectoriesAndAMainProgram)
{
    StimulusPrepRun run = run_stimulusprep(
        "c: circuit\n"
        "  STIMULUS  \n"
        " set a f, \"o d\\x\" 1\n"
        "* a comment\n"
        " step 3\n"
        " , ,\n"  // separators only: an empty line
        " print b, a b\n"
        " show q\n"
        " echo 100%\n"
        "EndStimulus\n"
        " endcircuit\n");
    EXPECT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.out, "c: circuit\n\n\n\n\n\n\n\n\n\n endcircuit\n");
    // Entries are numbered in the order print first names the signals: b gets 000001, a gets
    // 000002, and the second b reuses the first entry.
    const std::string& d = run.driver_file;
    EXPECT_EQ(d.rfind("****START\nb\n__DV000001\n__DW000001\n****END\n"
                      "****START\na\n__DV000002\n__DW000002\n****END\n",
                      0),
              0u)
        << d;
    // Values are hexadecimal, so f becomes 0xfUL, and a backslash in a name is escaped for C. The
    // echo text goes through fputs, so its % is not taken as a format.
    for (const char* statement : {
             "   __DSET(\"a\", 0xfUL);\n",
             "   __DSET(\"o d\\\\x\", 0x1UL);\n",
             "   for (__Di = 0; __Di < 3; __Di++) __GO__GO();\n",
             "   __DPUT(\"b\", (unsigned long)(__DV000001), __DW000001);\n"
             "   putchar(' ');\n"
             "   __DPUT(\"a\", (unsigned long)(__DV000002), __DW000002);\n"
             "   putchar(' ');\n"
             "   __DPUT(\"b\", (unsigned long)(__DV000001), __DW000001);\n"
             "   putchar('\\n');\n",
             "   __DSHOW(\"q\");\n",
             "   fputs(\"100%\\012\", stdout);\n",
         })
        EXPECT_NE(d.find(statement), std::string::npos) << statement << "\n" << d;
}

TEST(StimulusPrep, MistakesInTheStimulusAreReportedAndTheFileDeclined)
{
    // In order: a name without a value, a value that isn't hexadecimal, a count that is no number,
    // a print without names, an unknown statement, and a missing endstimulus.
    const char* const cases[] = {
        "stimulus\n set a\nendstimulus\n",
        "stimulus\n set a 1g\nendstimulus\n",
        "stimulus\n step two\nendstimulus\n",
        "stimulus\n print\nendstimulus\n",
        "stimulus\n run\nendstimulus\n",
        "stimulus\n step\n",
    };
    for (const char* input : cases) {
        StimulusPrepRun run = run_stimulusprep(input);
        EXPECT_EQ(run.result.status, 1) << input;
        // Status 1 is also the answer to input without a stimulus, so the message is what shows
        // that the mistake was noticed.
        EXPECT_EQ(run.result.err.rfind("driver: ", 0), 0u) << input;
        EXPECT_EQ(run.driver_file, "") << input;
    }
}

}  // namespace
