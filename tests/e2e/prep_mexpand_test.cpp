// The macro processor: a faithful copy, and library files included by an
// "include NAME" line from the macro directory.
#include <gtest/gtest.h>

#include "support/run.h"

namespace {

TEST(Mexpand, CopiesAndIncludesFromTheMacroDirectory)
{
    TempDir tmp;
    const std::string& dir = tmp.path();
    write_file(dir + "/half.ckt", "half: circuit\nInclude  inner.ckt \n endcircuit\n");
    write_file(dir + "/inner.ckt", " xor (x,y),s");  // no final newline
    struct Case {
        const char* input;
        const char* output;
        int status;
    };
    const Case cases[] = {
        {"a\n\n b: c\nlast", "a\n\n b: c\nlast", 0},
        {"top\ninclude half.ckt\n include half.ckt\n",
         "top\nhalf: circuit\n xor (x,y),s\n endcircuit\n include half.ckt\n", 0},
        {"x\ninclude missing.ckt\ny\n", "x\ny\n", 1},
    };
    for (const Case& c : cases) {
        write_file(dir + "/in.ckt", c.input);
        RunResult r = run_program({TOOLS_DIR "/mexpand", "-m", dir, "in.ckt", "-o", "out"}, "", dir);
        EXPECT_EQ(r.status, c.status) << c.input << r.err;
        EXPECT_EQ(read_file(dir + "/out"), c.output) << c.input;
    }
}

}  // namespace
