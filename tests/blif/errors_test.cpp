// Faults in BLIF input: each is reported with the line it is on, and
// blif2ckt then writes nothing to standard output.
#include <gtest/gtest.h>

#include <sstream>

#include "blif/mapper.h"
#include "blif/reader.h"
#include "support/run.h"

namespace {

struct Row {
    const char* text;
    int line;
    const char* message;
};

const Row rows[] = {
    {".model m\n.inputs a\n.outputs y\nassign y = a\n", 4, "not a BLIF line: assign"},
    {".model m\n.inputs a\n.outputs y\n.gate and2 A=a B=a O=y\n", 4, "unknown or unsupported statement .gate"},
    {".inputs a\n", 1, ".inputs outside a model"},
    {".model m\n.inputs a b\n.outputs y\n.names a b y\n1 1\n", 5, "the cube has 1 places for 2 inputs"},
    {".model m\n.inputs a\n.outputs y\n.names a y\n2 1\n", 5, "a cube holds only 0, 1 and -"},
    {".model m\n.inputs a\n.outputs y\n.names a y\n1 1\n0 0\n", 6, "either its on-set (1) or its off-set (0)"},
    {".model m\n.inputs a\n.outputs y\n.latch a y xx c 0\n", 4, "latch type xx"},
    {".model m\n.inputs a\n.outputs y\n.latch a y 5\n", 4, "latch initial value 5"},
    {".model m\n.inputs a\n.outputs y\n.names a b y\n11 1\n", 4, "signal b is read but never driven"},
    {".model m\n.inputs a\n.outputs y z\n.names a y\n1 1\n", 3, "signal z is read but never driven"},
    {".model m\n.inputs a\n.outputs y\n.names a y\n1 1\n.names a y\n0 1\n", 6,
     "signal y is driven twice (also at line 4)"},
    {".model m\n.inputs a\n.outputs a\n.names a\n1\n", 4, "signal a is driven twice (also at line 2)"},
    {".model m\n.inputs a\n.outputs y\n.names a z y\n11 1\n.names y z\n1 1\n", 4, "combinational loop through y z"},
    {".model m\n.inputs a\n.outputs y\n.subckt sub x=a y=y\n", 4, "unknown model sub"},
    {".model m\n.inputs a\n.outputs y\n.subckt m a=a y=y\n", 4, "model m calls itself"},
    {".model m\n.inputs a\n.outputs y\n.subckt s q=a y=y\n.end\n.model s\n.inputs x\n.outputs y\n.names x y\n1 1\n",
     4, "model s has no port q"},
    {".model m\n.inputs a\n.outputs y\n.subckt s y=y\n.end\n.model s\n.inputs x\n.outputs y\n.names x y\n1 1\n", 4,
     "input x of model s is not bound"},
    {".model m\n.outputs y\n.names y\n1\n.end\n.model m\n.outputs y\n.names y\n", 6, "model m is defined twice"},
};

TEST(BlifErrors, ReportedAtTheirLine)
{
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        std::istringstream in(r.text);
        std::vector<std::string> notices;
        try {
            blif::map_design(blif::read_design(in, notices));
            ADD_FAILURE() << "no error";
        } catch (const blif::Error& e) {
            EXPECT_EQ(e.line, r.line);
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << e.what();
        }
    }
}

TEST(BlifErrors, Blif2cktWritesNothingAndFailsWithFileAndLine)
{
    TempDir tmp;
    write_file(tmp.path() + "/bad.blif", rows[10].text);
    const RunResult r = run_program({TOOLS_DIR "/blif2ckt", "bad.blif"}, "", tmp.path());
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "bad.blif:6: error: signal y is driven twice (also at line 4)\n");
}

TEST(BlifErrors, TimingLinesAreIgnoredWithOneNoticeEach)
{
    TempDir tmp;
    write_file(tmp.path() + "/t.blif",
               ".model m\n.inputs a\n.outputs y\n.default_input_arrival 0 0\n.input_arrival a 1 1\n"
               ".input_arrival a 2 2\n.names a y\n0 1\n.end\n");
    const RunResult r = run_program({TOOLS_DIR "/blif2ckt", "t.blif"}, "", tmp.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "t.blif:4: notice: .default_input_arrival lines have no logic meaning and are ignored\n"
              "t.blif:5: notice: .input_arrival lines have no logic meaning and are ignored\n");
    EXPECT_NE(r.out.find(" not a,y\n"), std::string::npos) << r.out;
}

}  // namespace
