// The generated main program: vector reading, comment and quit lines, the
// -p, -r and -c variants, and the splice of each changed input.
#include <gtest/gtest.h>

#include "model/globals.h"
#include "model/program.h"
#include "simbuild.h"
#include "support/netbuild.h"
#include "support/refeval.h"

namespace {

class MainProgram : public ::testing::Test {
protected:
    void SetUp() override { reset_globals(); }
};

// y = a and b, z = not a, w = a xor b xor c.
network* three_outputs()
{
    // The variables c and d hold the nets named b and c. Vector fields follow the order of the
    // input calls and output columns that of the output calls, so 1 1 0 gives y,z,w = 1,0,0.
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("b");
    net* d = b.input("c");
    net* y = b.output("y");
    net* z = b.output("z");
    net* w = b.output("w");
    b.add(gt::AND, {a, c}, {y}, "", "and");
    b.add(gt::NOT, {a}, {z}, "", "not");
    b.add(gt::XOR, {a, c, d}, {w}, "", "xor");
    return b.finish();
}

TEST_F(MainProgram, CommentsEmptyLinesAndQuit)
{
    BuiltSim sim = build_sim(three_outputs());
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    // Expected lines list y,z,w. Where quit follows a comment, all three inputs read as 0, so the
    // result is that of 0 0 0: 0,1,0. In the hex row 10, f and 2 each act as a 1, which gives
    // 1,0,1 as for 1 1 1.
    struct Row {
        const char* what;
        const char* input;
        const char* output;
    } rows[] = {
        {"comment and empty lines are echoed", "* first\n1 1 0\n\n*x\n0,1,1\n", "* first\n1,0,0\n\n*x\n0,1,0\n"},
        {"quit ends the run", "1 1 1\nquit\n0 0 0\n", "1,0,1\n"},
        {"quit after a comment reads as a vector", "1 1 1\n* c\nquit\n", "1,0,1\n* c\n0,1,0\n"},
        {"missing fields are 0, commas and tabs separate", "1,\t1\n1\n", "1,0,0\n0,0,1\n"},
        {"a last line without newline is not simulated", "1 1 1\n0 0 1", "1,0,1\n"},
        {"hex fields count as one change", "10 f 2\n", "1,0,1\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        RunResult result = sim.run(r.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, r.output);
    }
}

TEST_F(MainProgram, NoprintRunsButPrintsOnlyComments)
{
    BuiltSim sim = build_sim(three_outputs(), {"gcc"}, {.noprint = true});
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    // The match spans the end of a call on stdout, the vcd dump and the next assignment to
    // goodvec, so nothing else can stand between them. The search after it rules out putvec as
    // that call.
    EXPECT_NE(sim.c_text.find("(stdout);\n      if (vcd_file) vcd_dump();\n      goodvec"), std::string::npos);
    EXPECT_EQ(sim.c_text.find("putvec(stdout);"), std::string::npos);
    EXPECT_EQ(sim.run("1 1 0\n* note\n0 0 0\n").out, "* note\n");
}

TEST_F(MainProgram, ReadonlyOnlyReadsVectors)
{
    BuiltSim sim = build_sim(three_outputs(), {"gcc"}, {.readonly = true});
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    // The loop body is the read alone, so no vector is simulated. The comment in the output comes
    // from getvec, which is given stdout for that.
    EXPECT_NE(sim.c_text.find("   {\n      goodvec = getvec(stdin,stdout);\n   }\n"), std::string::npos);
    EXPECT_EQ(sim.run("1 1 0\n* note\n0 0 0\n").out, "* note\n");
}

TEST_F(MainProgram, GateCountIsDeclaredKeptAndReported)
{
    BuiltSim sim = build_sim(three_outputs(), {"gcc"}, {.count_gates = true});
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    EXPECT_NE(sim.c_text.find("int gate_count;\n"), std::string::npos);
    // One per gate input event: a reaches and, not, xor (3); b reaches
    // and, xor (2); c reaches xor (1).
    RunResult result = sim.run("1 0 0\n1 0 0\n1 1 1\n0 1 1\n");
    EXPECT_EQ(result.out, "0,0,1\n0,0,1\n1,0,1\n0,1,0\n");
    // The first vector changes a from its starting 0 (3 events), the second repeats it (0), the
    // third changes b and c (2 + 1) and the fourth changes a back (3), which makes 9.
    EXPECT_EQ(result.err, "Gates Simulated 9\n");
}

TEST_F(MainProgram, InputThatIsAlsoAnOutputSplicesItsWholeBlock)
{
    // a carries PO besides PI (a wire type attribute): its block is its
    // reader shadow and its monitor shadow.
    NetBuild b("top");
    net* a = b.input("a");
    a->flags |= PO;
    net* c = b.input("b");
    net* y = b.output("y");
    b.add(gt::NOR, {a, c}, {y}, "", "nor");
    network* nw = b.finish();
    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    // The last shadow of the block, N[1], takes the old list head as its successor and the first,
    // N[0], points back at the head cell, so both shadows enter the list in one splice.
    EXPECT_NE(sim.c_text.find("      N[1].Next = Head[0];\n"
                              "      N[0].Prev = (struct Nshadow *)(&Head[0]);\n"),
              std::string::npos);
    auto vectors = refeval::random_vectors(2, 200, 3);
    refeval::Expected expected = refeval::expect(nw, vectors);
    EXPECT_EQ(sim.run(expected.input).out, expected.output);
}

TEST_F(MainProgram, LinesOfAnyLength)
{
    // 3000 inputs, each buffered to an output: vector and output lines of
    // 6000 characters, and a longer comment line.
    const int width = 3000;
    NetBuild b("wide");
    std::vector<net*> ins = b.inputs(width);
    for (int i = 0; i < width; ++i) b.add(gt::BUFF, {ins[i]}, {b.output("y" + std::to_string(i))}, "", "buff");
    network* nw = b.finish();
    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;

    auto vectors = refeval::random_vectors(width, 3, 5);
    // A last vector of all ones makes the tail of the expected output known, whatever the random
    // vectors hold.
    vectors.push_back(std::vector<int>(width, 1));
    refeval::Expected expected = refeval::expect(nw, vectors);
    const std::string comment = "*" + std::string(12000, 'c') + "\n";
    RunResult result = sim.run(comment + expected.input);
    EXPECT_EQ(result.out, comment + expected.output);
    // Four vectors, three random and one of ones, each with 3000 digits and as many separators or
    // newlines: 24000 characters.
    EXPECT_EQ(expected.input.size(), 4u * 2 * width);
    EXPECT_EQ(expected.output.substr(expected.output.size() - 6), "1,1,1\n");
}

TEST_F(MainProgram, InputWithoutShadowsIsNotSpliced)
{
    NetBuild b("top");
    net* a = b.input("a");
    net* unused = b.input("unused");
    unused->flags |= NO_CONNECT;
    net* y = b.output("y");
    net* z = b.output("z");
    b.add(gt::NOT, {a}, {y}, "", "not");
    b.add(gt::BUFF, {a}, {z}, "", "buff");
    network* nw = b.finish();
    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    EXPECT_EQ(sim.c_text.find("if (New[1] != Old[1])"), std::string::npos);
    // The unused input still takes up the second field of each vector. Its drop to 0 in the last
    // one has no effect: y and z follow a alone.
    EXPECT_EQ(sim.run("1 1\n0 1\n1 0\n").out, "0,1\n1,0\n0,1\n");
}
}  // namespace
