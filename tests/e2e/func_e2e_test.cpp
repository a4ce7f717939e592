// cktfunc as a user runs it: a description file in, a compiled simulator
// out, vectors through the simulator. Expected outputs are worked out here
// from the meaning of the gates.
#include <gtest/gtest.h>

#include <random>

#include "event_build.h"
#include "func_randnet.h"
#include "ckt_sim.h"

namespace {

TEST_F(FuncE2E, FullAdder)
{
    const char* description =
        "fa: circuit\n inputs a, b, ci\n outputs s, co\n"
        " xor (a,b),h\n xor (h,ci),s\n"
        " nand (a,b),g1\n nand (h,ci),g2\n nand (g1,g2),co\n endcircuit\n";
    std::string vectors, expected;
    for (int v = 0; v < 8; ++v) {
        int a = v >> 2 & 1, b = v >> 1 & 1, c = v & 1;
        vectors += std::to_string(a) + "\t" + std::to_string(b) + " , " + std::to_string(c) + "\n";
        expected += std::to_string(a ^ b ^ c) + "," + std::to_string((a + b + c) >> 1) + "\n";
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

TEST_F(FuncE2E, WordsConstantsAndBitElements)
{
    const char* description =
        "words: circuit\n"
        " inputs a, b, bit, full\n"
        " outputs n, swapped, spread, passed, low, k\n"
        " zero z\n one o\n"
        " wire a, width=8\n wire b, width=8\n wire n, width=8\n wire swapped, width=8\n"
        " wire hi, width=4\n wire lo, width=4\n wire spread, width=12\n"
        " wire full, width=32\n wire passed, width=32\n wire low, width=3\n"
        " nand (a,b),n\n"
        " distribute a,(hi,lo),position=(0-3,4-7)\n"
        " collect (lo,hi),swapped\n"
        " expand bit,spread\n"
        " buf full,passed\n"
        " distribute full,low,position=29-31\n"
        " or (z,o),k\n"
        " endcircuit\n";
    unsigned samples[][4] = {{0x00, 0xff, 0, 0}, {0x5a, 0x0f, 1, 0xffffffff}, {0x1234, 0xc3, 0, 0x80000005}};
    std::string vectors, expected;
    for (auto& v : samples) {
        unsigned x = v[0] & 0xff, y = v[1];
        vectors += hex(v[0], 1) + " " + hex(v[1], 1) + " " + hex(v[2], 1) + " " + hex(v[3], 8) + "\n";
        expected += hex(~(x & y) & 0xff, 2) + "," + hex((x >> 4 | x << 4) & 0xff, 2) + "," +
                    (v[2] ? "fff" : "000") + "," + hex(v[3], 8) + "," + hex(v[3] & 7, 1) + ",1\n";
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
}

// One-bit flip-flops clocked by c: a D flip-flop with a set input, a JK
// flip-flop and an RS flip-flop, with logic after them. Each output line
// shows the states before that step's update.
TEST_F(FuncE2E, FlipFlopSequences)
{
    const char* description =
        "seq: circuit\n"
        " inputs d, j, k, c, s\n"
        " outputs q, qj, qr, x, y\n"
        " not c,cn\n"
        " dff2 (d,c,cn,s),(q,qn)\n"
        " wire qn, type=no_connect\n"
        " jkff (j,k,c),qj\n"
        " rsff (j,k),qr\n"
        " xor (q,d),x\n"
        " nand (x,qj),y\n"
        " endcircuit\n";
    std::mt19937 rng(7);
    int q = 0, qj = 0, qr = 0;
    std::string vectors, expected;
    for (int step = 0; step < 40; ++step) {
        int d = rng() & 1, j = rng() & 1, k = rng() & 1, c = rng() & 1, s = rng() % 4 == 0;
        if (j && k) k = 0;  // keep the RS inputs legal
        vectors += std::to_string(d) + " " + std::to_string(j) + " " + std::to_string(k) + " " +
                   std::to_string(c) + " " + std::to_string(s) + "\n";
        int x = q ^ d;
        expected += std::to_string(q) + "," + std::to_string(qj) + "," + std::to_string(qr) + "," +
                    std::to_string(x) + "," + std::to_string(!(x && qj)) + "\n";
        q = s ? 1 : c ? d : q;
        if (c) qj = qj ? !k : j;
        qr = j ? 1 : k ? 0 : qr;
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

// Four-bit flip-flops: each case is a description, vectors and the
// output, and none may write a run-time message.
TEST_F(FuncE2E, WordFlipFlops)
{
    struct {
        const char* what;
        const char* description;
        const char* vectors;
        const char* output;
    } cases[] = {
        // Step 2 loads only the two low bits: (a&3)|(5&~3) = 6. The second
        // output is the bitwise complement.
        {"complementary word clocks",
         "reg: circuit\n inputs d, c\n outputs q, qn\n"
         " wire d, width=4\n wire c, width=4\n wire cn, width=4\n wire q, width=4\n wire qn, width=4\n"
         " not c,cn\n dff1 (d,c,cn),(q,qn)\n endcircuit\n",
         "5 f\n a 3\n0 0\n6 c\n", "0,f\n5,a\n6,9\n6,9\n"},
        // Set forces ones where it is true, clear forces zeros where it is
        // false, whatever the clock does.
        {"word set and clear",
         "sr: circuit\n inputs d, c, c2, s, r\n outputs q\n"
         " wire d, width=4\n wire s, width=4\n wire r, width=4\n wire q, width=4\n"
         " dff4 (d,c,c2,s,r),q\n endcircuit\n",
         "5 1 0 0 f\n0 0 1 0 3\n0 0 1 8 f\n0 0 1 0 f\n", "0\n5\n1\n9\n"},
        // Toggles where t is set while the clock is high.
        {"word toggle", "tog: circuit\n inputs t, c\n outputs q\n wire t, width=4\n wire q, width=4\n"
         " tff (t,c),q\n endcircuit\n",
         "3 1\n5 1\nf 0\n0 1\n", "0\n3\n6\n6\n"},
    };
    for (const auto& c : cases) {
        RunResult r = simulate(c.description, c.vectors);
        EXPECT_EQ(r.out, c.output) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

TEST_F(FuncE2E, CommentsQuitAndOptions)
{
    const char* description = "inv: circuit\n inputs a\n outputs y\n wire a, width=4\n wire y, width=4\n not a,y\n endcircuit\n";
    const std::string vectors = "* header\n1\n\n2,9\n* after\n3\nquit\n4\n";
    EXPECT_EQ(simulate(description, vectors).out, "* header\ne\n\nd\n* after\nc\n");
    EXPECT_EQ(simulate(description, vectors, {"-p"}).out, "* header\n\n* after\n");
    EXPECT_EQ(simulate(description, vectors, {"-r"}).out, "* header\n\n* after\n");
}

TEST_F(FuncE2E, QuotedNamesCannotBreakTheGeneratedC)
{
    const char* description =
        "\"top*/\": circuit\n inputs \"a*/x\", \"50%\"\n outputs y\n"
        "\"ff\\%s*/\n\": dff1 (\"a*/x\",\"50%\",\"50%\"),y\n endcircuit\n";
    RunResult r = simulate(description, "1 1\n1 0\n");
    EXPECT_EQ(r.out, "0\n1\n");
    // Both clocks are one net, so every step reports them.
    EXPECT_EQ(r.err, "FF:ff\\%s*/\n has bad clocks\nFF:ff\\%s*/\n has bad clocks\n");
}

TEST_F(FuncE2E, CombinationalLoopStopsTheRun)
{
    write_file(dir_ + "/loop.ckt",
               "loop: circuit\n inputs a\n outputs y\n and (a,r),p\n not p,r\n buf r,y\n endcircuit\n");
    RunResult r = run_program({CKTFUNC_PATH, "loop.ckt"}, "", dir_);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.err,
              "NW loop, No code generated for gate _G000001\n"
              "NW loop, No code generated for gate _G000002\n"
              "NW loop, No code generated for gate _G000003\n"
              "Specification error\n");
}

// Seeded random networks of simple gates, against the reference evaluator.
TEST_F(FuncE2E, RandomGateNetworks)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::string description = random_network(seed, 8, 60);
        refeval::Expected expected = reference(description, refeval::test_vectors(8, 64, seed));
        RunResult r = simulate(description, expected.input);
        EXPECT_EQ(r.out, expected.output) << "seed " << seed << "\n" << description;
    }
}

}  // namespace
