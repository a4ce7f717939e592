// cktevent from description to running simulator: circuits checked against
// the reference evaluator, the vector format and the options -p, -r, -c, -q.
#include <gtest/gtest.h>

#include <filesystem>

#include "event_build.h"

namespace {

struct Circuit {
    const char* what;
    const char* text;
};

// The settled values are easy to work out for some entries. In the constants circuit y equals a, z
// is the inverse of b and v the inverse of a. In the last circuit y and u settle at 1 and z at 0
// for every vector: a change of a reaches the xor directly and again through na, so y may drop to
// 0 and must come back to 1 within the step.
const Circuit circuits[] = {
    {"fanout and reconvergence",
     " circuit reconv\n"
     " inputs a, b, c\n"
     " outputs y, z\n"
     " nand (a,b),p\n"
     " nor (a,c),q\n"
     " xor (p,q,b),r\n"
     " or (r,a,p),y\n"
     " xnor (q,r),z\n"
     " endcircuit\n"},
    {"constants, also as an output that a gate reads",
     " circuit consts\n"
     " inputs a, b\n"
     " outputs y, z, w, v\n"
     " one vdd, w\n"
     " zero gnd\n"
     " and (a,vdd),y\n"
     " nor (b,gnd),z\n"
     " nand (w,a),v\n"
     " endcircuit\n"},
    {"9-input and and nor",
     " circuit wide\n"
     " inputs i1, i2, i3, i4, i5, i6, i7, i8, i9\n"
     " outputs y, z\n"
     " and (i1,i2,i3,i4,i5,i6,i7,i8,i9),y\n"
     " nor (i1,i2,i3,i4,i5,i6,i7,i8,i9),z\n"
     " endcircuit\n"},
    {"an input that is also an output",
     " circuit inout\n"
     " inputs a, b\n"
     " outputs y\n"
     " wire a,type=po\n"
     " nor (a,b),y\n"
     " endcircuit\n"},
    {"a bidirectional port driven two levels deep",
     " circuit bidir\n"
     " inputs a, b\n"
     " outputs y\n"
     " io port\n"
     " not a,n1\n"
     " not n1,port\n"
     " and (port,b),y\n"
     " endcircuit\n"},
    {"outputs that toggle twice in one pass",
     " circuit glitch\n"
     " inputs a, b\n"
     " outputs y, z, u\n"
     " not a,na\n"
     " xor (a,na),y\n"
     " and (a,na,b),z\n"
     " buff a,a1\n"
     " not a1,a2\n"
     " not a2,a3\n"
     " xnor (a,a3),u\n"
     " endcircuit\n"},
};

// Each text goes two ways, through cktevent into a program and through the in-process parser into
// the reference evaluator, and the printed lines must be identical.
TEST(EventSimulate, CircuitsMatchTheReferenceEvaluator)
{
    for (const Circuit& c : circuits) {
        SCOPED_TRACE(c.what);
        EventBuild build(c.text);
        ASSERT_EQ(build.compile().status, 0) << build.compile().err;
        ASSERT_TRUE(build.built()) << build.compile().err;
        // The vector width comes from the parsed circuit, so a new entry in the table needs no
        // count of its inputs.
        auto vectors = refeval::test_vectors(input_count(c.text), 200, 11);
        refeval::Expected expected = reference(c.text, vectors);
        RunResult result = build.run(expected.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expected.output);
    }
}

// The fanout of a, b and c fixes the gate count expected in VectorFormatAndOptions, so a changed
// gate here changes that number too.
const char* const three_outputs =
    " circuit three\n"
    " inputs a, b, c\n"
    " outputs y, z, w\n"
    " and (a,b),y\n"
    " not a,z\n"
    " xor (a,b,c),w\n"
    " endcircuit\n";

TEST(EventSimulate, VectorFormatAndOptions)
{
    // Covers blanks, commas and a tab as separators, an echoed comment and an echoed empty line.
    // The vector 1 0 0 gives y=0, z=0, w=1 and 1 1 1 gives 1,0,1. The line quit ends the run: the
    // last vector would otherwise print 0,1,0.
    const char* const vectors = "1 0 0\n* note\n\n1,1,\t1\nquit\n0 0 0\n";
    // With -p or -r the result lines vanish but the comment and the empty line are still echoed.
    // The count of 6 is 3 for a rising in the first vector plus 2 for b and 1 for c in the second;
    // no gate reads another gate's output, so nothing is added. It goes to standard error, which
    // keeps standard output comparable.
    struct Row {
        std::vector<std::string> options;
        const char* out;
        const char* err;  // the simulator's standard error
    } rows[] = {
        {{}, "0,0,1\n* note\n\n1,0,1\n", ""},
        {{"-p"}, "* note\n\n", ""},
        {{"-r"}, "* note\n\n", ""},
        // One per gate input event: a reaches three gates, b two, c one.
        {{"-c"}, "0,0,1\n* note\n\n1,0,1\n", "Gates Simulated 6\n"},
        {{"-C", "-P"}, "* note\n\n", "Gates Simulated 6\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::PrintToString(r.options));
        EventBuild build(three_outputs, r.options);
        ASSERT_TRUE(build.built()) << build.compile().err;
        RunResult result = build.run(vectors);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, r.out);
        EXPECT_EQ(result.err, r.err);
    }
}

TEST(EventSimulate, OptionQStopsAfterTheThreadedCode)
{
    EventBuild build(three_outputs, {"-tq"});
    // Stopping early also ends with status 100, though no message is printed.
    EXPECT_EQ(build.compile().status, 100);
    EXPECT_EQ(build.compile().out + build.compile().err, "");
    std::string c_text = read_file(build.path(".c"));
    EXPECT_NE(c_text.find("TRAILER1:\n"), std::string::npos);
    EXPECT_TRUE(c_text.ends_with(" */\n"));
    // The file ends before any main function, so it could not be linked into a simulator by
    // itself.
    EXPECT_EQ(c_text.find("main("), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(build.path(".lis")));
    EXPECT_FALSE(build.built());
}

TEST(EventSimulate, UnsupportedGatesAndLatchesStopTheRun)
{
    // In the latch each nor waits for the other's output, so neither can be placed in an
    // evaluation order, and the message names the first one. The mixed circuit has the same kind
    // of loop through y1 and y2 beside a working dff.
    struct Row {
        const char* text;
        const char* err;
    } rows[] = {
        {" circuit latch\n inputs s, r\n outputs q\nfirst: nor (s,qn),q\nsecond: nor (r,q),qn\n endcircuit\n",
         "NW latch, No code generated for gate first\n"},
        {" circuit wired\n inputs a, b\n outputs y\n not a,y\n not b,y\n endcircuit\n",
         "NW wired, signal y has more than one driver\n"},
        {" circuit aoi\n inputs a, b, c, d\n outputs y\n aoi22 (a,b,c,d),y\n endcircuit\n",
         "Don't know how to handle gate type aoi22\n"},
        // A loop through a flip-flop is fine, a loop of plain gates is not.
        {" circuit mixed\n inputs d, c\n outputs q, y1\n dff (d,c),q\n"
         "first: nor (q,y2),y1\nsecond: nor (c,y1),y2\n endcircuit\n",
         "NW mixed, No code generated for gate first\n"},
    };
    for (const Row& r : rows) {
        EventBuild build(r.text);
        EXPECT_EQ(build.compile().status, 100);
        // An exact match, so the expected message must be the only one on standard error.
        EXPECT_EQ(build.compile().err, r.err);
        EXPECT_FALSE(build.built());
    }
}
}  // namespace
