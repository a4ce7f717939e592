// cktfunc as a user runs it: a description file in, a compiled simulator
// out, vectors through the simulator. Expected outputs are worked out here
// from the meaning of the gates.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "func_sim.h"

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

TEST_F(FuncE2E, WordFlipFlopsWithComplementaryClocks)
{
    const char* description =
        "reg: circuit\n inputs d, c\n outputs q\n"
        " wire d, width=4\n wire c, width=4\n wire cn, width=4\n wire q, width=4\n"
        " not c,cn\n dff1 (d,c,cn),q\n endcircuit\n";
    // Step 2 loads only the two low bits: (a&3)|(5&~3) = 6.
    RunResult r = simulate(description, "5 f\n a 3\n0 0\n6 c\n");
    EXPECT_EQ(r.out, "0\n5\n6\n6\n");
    EXPECT_EQ(r.err, "");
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

// Seeded random networks of simple gates, checked against a direct
// evaluation of the same gates.
TEST_F(FuncE2E, RandomGateNetworks)
{
    const char* kinds[] = {"and", "or", "nand", "nor", "xor", "xnor", "not", "buff"};
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        const int inputs = 6, gates = 60;
        struct G {
            int kind;
            std::vector<int> in;
        };
        std::vector<G> net(gates);
        std::ostringstream text;
        text << "rnd: circuit\n inputs ";
        for (int i = 0; i < inputs; ++i) text << (i ? ", " : "") << "s" << i;
        text << "\n outputs ";
        for (int i = 0; i < 5; ++i) text << (i ? ", " : "") << "s" << inputs + gates - 1 - i;
        text << "\n";
        for (int g = 0; g < gates; ++g) {
            G& x = net[g];
            x.kind = rng() % 8;
            int fanin = x.kind >= 6 ? 1 : 2 + rng() % 3;
            for (int k = 0; k < fanin; ++k) x.in.push_back(rng() % (inputs + g));
            text << " " << kinds[x.kind] << " ";
            if (fanin > 1) text << "(";
            for (int k = 0; k < fanin; ++k) text << (k ? "," : "") << "s" << x.in[k];
            text << (fanin > 1 ? ")" : "") << ",s" << inputs + g << "\n";
        }
        text << " endcircuit\n";
        // Unread signals: give each a reader so the description is clean.
        std::vector<int> used(inputs + gates);
        for (const G& x : net)
            for (int i : x.in) used[i] = 1;
        std::string body = text.str();
        std::string extra;
        int spare = 0;
        for (int s = 0; s < inputs + gates - 5; ++s)
            if (!used[s]) extra += " buff s" + std::to_string(s) + ",u" + std::to_string(spare) + "\n", spare++;
        if (spare) {
            std::string outs;
            for (int i = 0; i < spare; ++i) outs += ", u" + std::to_string(i);
            body.insert(body.find("\n", body.find(" outputs")), outs);
            body.insert(body.find(" endcircuit"), extra);
        }
        std::string vectors, expected;
        for (int v = 0; v < 64; ++v) {
            std::vector<int> val(inputs + gates);
            for (int i = 0; i < inputs; ++i) {
                val[i] = v >> i & 1;
                vectors += std::to_string(val[i]) + (i + 1 < inputs ? " " : "\n");
            }
            for (int g = 0; g < gates; ++g) {
                const G& x = net[g];
                int a = val[x.in[0]], r = a;
                for (std::size_t k = 1; k < x.in.size(); ++k) {
                    int b = val[x.in[k]];
                    r = x.kind == 0 || x.kind == 2 ? r & b : x.kind == 1 || x.kind == 3 ? r | b : r ^ b;
                }
                if (x.kind == 2 || x.kind == 3 || x.kind == 5 || x.kind == 6) r = !r;
                val[inputs + g] = r;
            }
            std::string line;
            for (int i = 0; i < 5; ++i) line += (i ? "," : "") + std::to_string(val[inputs + gates - 1 - i]);
            for (int s = 0, u = 0; s < inputs + gates - 5; ++s)
                if (!used[s]) line += "," + std::to_string(val[s]), u++;
            expected += line + "\n";
        }
        RunResult r = simulate(body, vectors);
        EXPECT_EQ(r.out, expected) << "seed " << seed << "\n" << body;
    }
}

}  // namespace
