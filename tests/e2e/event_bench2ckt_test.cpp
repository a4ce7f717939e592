// bench2ckt on the awkward corners of .bench files, and its output run
// through cktevent.
#include <gtest/gtest.h>

#include "event_build.h"

namespace {

// Runs bench2ckt in a temporary directory that is gone on return, so only the status and the
// captured text survive. The name argument ends up in the circuit line of the output.
RunResult convert(const std::string& bench_text, const std::string& name = "t")
{
    TempDir tmp;
    const std::string& dir = tmp.path();
    write_file(dir + "/in.bench", bench_text);
    RunResult r = run_program({TOOLS_DIR "/bench2ckt", "in.bench", name}, "", dir);
    return r;
}

TEST(Bench2ckt, CornersConvertAndSimulate)
{
    const char* bench =
        "# a comment line\n"
        "INPUT(a)\n"
        "INPUT(one)   # a keyword as a name\n"
        "INPUT(spare)\n"
        "OUTPUT(y)\n"
        "OUTPUT(a)\n"
        "OUTPUT(y)\n"
        "\n"
        "n1 = nand(a, one)\n"
        "n2 = BUF(n1)\n"
        "y = XNOR(n2, a, one)\n";
    RunResult converted = convert(bench);
    ASSERT_EQ(converted.status, 0) << converted.err;
    // The input one is quoted because it is a keyword, the repeated OUTPUT(y) yields a single
    // entry, and a, being input and output at once, is copied by a buff onto a$out. No gate reads
    // spare, so it is marked no_connect.
    EXPECT_EQ(converted.out,
              " circuit t\n"
              " inputs a, \"one\", spare\n"
              " outputs y, a$out\n"
              " wire spare,type=no_connect\n"
              " nand (a,\"one\"),n1\n"
              " buff n1,n2\n"
              " xnor (n2,a,\"one\"),y\n"
              " buff a,a$out\n"
              " endcircuit\n");

    EventBuild build(converted.out);
    ASSERT_TRUE(build.built()) << build.compile().err;
    // Three fields per vector, since spare stays an input although nothing reads it.
    auto vectors = refeval::test_vectors(3, 40, 5);
    refeval::Expected expected = reference(converted.out, vectors);
    EXPECT_EQ(build.run(expected.input).out, expected.output);
}

TEST(Bench2ckt, FlipFlopsGetAClockInput)
{
    RunResult converted = convert("INPUT(d)\nOUTPUT(q)\nq = DFF(d)\n");
    ASSERT_EQ(converted.status, 0);
    // The added clock follows the circuit's own input in the list and becomes the second pin of
    // the dff.
    EXPECT_EQ(converted.out,
              " circuit t\n inputs d, clock\n outputs q\n dff (d,clock),q\n endcircuit\n");
}

TEST(Bench2ckt, UnknownGatesAndBadLinesAreReported)
{
    struct Row {
        const char* bench;
        const char* err;
    } rows[] = {
        {"INPUT(a)\ny = MUX(a, a)\n", "bench2ckt: line 2: unsupported gate type MUX\n"},
        {"INPUT(a\n", "bench2ckt: line 1: expected a parenthesised argument list\n"},
        {"WIRE(a)\n", "bench2ckt: line 1: unknown statement wire\n"},
        // found while writing: nothing of the circuit may reach the output
        {"INPUT(\"a)\nOUTPUT(y)\ny = NOT(\"a)\n", "bench2ckt: name \"a holds a double quote\n"},
    };
    for (const Row& r : rows) {
        RunResult converted = convert(r.bench);
        EXPECT_EQ(converted.status, 1);
        EXPECT_EQ(converted.err, r.err);
        // The output must be empty even when valid lines precede the bad one, as INPUT(a) does in
        // the MUX row.
        EXPECT_EQ(converted.out, "") << r.bench;
    }
}
}  // namespace
