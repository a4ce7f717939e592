// Driver file conversion: C text copied, directories turned into the
// definitions of nets' C variables and widths, and the errors that stop it
// or skip an entry.
#include <gtest/gtest.h>

#include "stimulus/stimulus.h"
#include "stimulus_fixture.h"

namespace {

struct Conversion {
    std::string out;
    std::string err;
    int bad;
};

Conversion convert(HandNetwork& hn, const std::string& driver_text)
{
    Captured out;
    std::FILE* in = text_stream(driver_text);
    testing::internal::CaptureStderr();
    convert_driver_file(in, out.stream(), hn.top);
    Conversion c{out.text(), testing::internal::GetCapturedStderr(), cktbad};
    std::fclose(in);
    return c;
}

class ConvertDriverFile : public testing::Test {
protected:
    void SetUp() override
    {
        hn.add_net("a", "__C000001", 4);
        hn.add_net("b", "__C000002", 1);
        hn.add_gate("g1", gt::DFF, "__C000003", nullptr);
    }
    HandNetwork hn;
};

TEST_F(ConvertDriverFile, CopiesTextAndConvertsDirectories)
{
    struct Case {
        const char* name;
        const char* driver;
        const char* expected;  // after the __GO__GO line
    };
    const Case cases[] = {
        {"no directory", "int x;\n  ****START\n****START \n", "int x;\n  ****START\n****START \n"},
        {"empty directory", "one\n****START\n****END\ntwo\n", "one\ntwo\n"},
        {"one entry", "****START\na\nA_VAR\nA_WIDTH\n****END\n",
         "#define A_VAR __C000001\n#define A_WIDTH 4\n"},
        {"two entries", "****START\nb\nB\nBW\na\nA\nAW\n****END\nx\n",
         "#define B __C000002\n#define BW 1\n#define A __C000001\n#define AW 4\nx\n"},
        {"last line without newline", "kept\nlost", "kept\n"},
    };
    for (const Case& c : cases) {
        Conversion r = convert(hn, c.driver);
        EXPECT_EQ(r.out, std::string("#define __GO__GO __C000100\n") + c.expected) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
        EXPECT_EQ(r.bad, 0) << c.name;
    }
}

TEST_F(ConvertDriverFile, BadNamesAreReportedAndSkipped)
{
    Conversion r = convert(hn, "****START\nzz\nZ\nZW\ng1\nG\nGW\na\nA\nAW\n****END\nafter\n");
    EXPECT_EQ(r.err, "Undefined signal name zz in driver\nDriver signal name g1 is not a net\n");
    EXPECT_EQ(r.out, "#define __GO__GO __C000100\n#define A __C000001\n#define AW 4\nafter\n");
    EXPECT_EQ(r.bad, 1);
}

TEST_F(ConvertDriverFile, TruncatedDirectoriesStopTheConversion)
{
    struct Case {
        const char* driver;
        const char* message;
    };
    const Case cases[] = {
        {"****START\na\nA\n****END\nafter\n", "Unexpected end of directory in driver temp\n"},
        {"****START\na\n****END\nX\nafter\n", "Unexpected end of directory in driver temp\n"},
        {"****START\na\nA\nAW\n", "Unexpected end of file in driver temp\n"},
        {"****START\na\nA\n", "Unexpected end of file in driver temp\n"},
        {"****START\n", "Unexpected end of file in driver temp\n"},
    };
    for (const Case& c : cases) {
        Conversion r = convert(hn, c.driver);
        EXPECT_EQ(r.err, c.message) << c.driver;
        EXPECT_EQ(r.out.find("after"), std::string::npos) << c.driver;
        EXPECT_EQ(r.bad, 1) << c.driver;
    }
}

TEST_F(ConvertDriverFile, LeavesNoNetOrGateNamesInTheDictionary)
{
    convert(hn, "****START\na\nA\nAW\n****END\n");
    EXPECT_EQ(dict_count(DICT_NET), 0);
    EXPECT_EQ(dict_count(DICT_GATE), 0);
    EXPECT_NE(dict_find("top"), nullptr);
}

}  // namespace
