// Generated simulators compiled with cc and run on input vectors; the
// expected outputs are computed here from the gates' meaning.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "funcgen/funcgen.h"
#include "genrun.h"
#include "model/globals.h"
#include "model/program.h"
#include "support/csim.h"
#include "support/hex.h"
#include "support/run.h"

namespace {

class Simulate : public testing::Test {
protected:
    void SetUp() override { fresh_run(false); }

    // Generates, compiles and runs the simulator of `nw` on `input`.
    RunResult run(network* nw, const std::string& input, const CodeOptions& options = {})
    {
        std::string text = capture([&](std::FILE* f) {
            funcgen::write_simulator(nw, f, options);
            funcgen::write_main_program(nw, f, options);
        });
        EXPECT_EQ(cktbad, 0);
        BuiltSim sim = compile_c(text, {"cc", "-w"});
        EXPECT_EQ(sim.compile.status, 0) << sim.compile.err << text;
        return run_program({sim.dir.path() + "/sim"}, input, sim.dir.path());
    }
};

TEST_F(Simulate, FullAdderOverAllInputs)
{
    NetBuild b("fa");
    net* a = b.input("a");
    net* c = b.input("b");
    net* ci = b.input("ci");
    net* s = b.output("s");
    net* co = b.output("co");
    net* h = b.wire("h");
    net* g1 = b.wire("g1");
    net* g2 = b.wire("g2");
    b.add(gt::XOR, {a, c}, {h});
    b.add(gt::XOR, {h, ci}, {s});
    b.add(gt::NAND, {a, c}, {g1});
    b.add(gt::NAND, {h, ci}, {g2});
    b.add(gt::NAND, {g1, g2}, {co});
    std::string input, expected;
    for (int v = 0; v < 8; ++v) {
        int x = v >> 2 & 1, y = v >> 1 & 1, z = v & 1;
        input += std::to_string(x) + " " + std::to_string(y) + "," + std::to_string(z) + "\n";
        expected += std::to_string(x ^ y ^ z) + "," + std::to_string((x + y + z) >> 1) + "\n";
    }
    RunResult r = run(b.finish(), input);
    EXPECT_EQ(r.out, expected);
}

TEST_F(Simulate, WordGatesAndBitElements)
{
    NetBuild b("words");
    net* a = b.input("a", 8);
    net* c = b.input("b", 8);
    net* bit = b.input("bit");
    net* full = b.input("full", 32);
    net* nand = b.output("nand", 8);
    net* swapped = b.output("swapped", 8);
    net* spread = b.output("spread", 12);
    net* passed = b.output("passed", 32);
    net* aoi = b.output("aoi", 8);
    net* hi = b.wire("hi", 4);
    net* lo = b.wire("lo", 4);
    b.add(gt::NAND, {a, c}, {nand});
    b.add(codes().distribute, {a}, {hi, lo});
    b.add(codes().collect, {lo, hi}, {swapped});
    b.add(codes().expand, {bit}, {spread});
    b.add(gt::BUF, {full}, {passed});
    b.add(gt::AOI, {a, c, c, a}, {aoi}, "", "aoi22");
    std::string input, expected;
    unsigned samples[][4] = {{0x00, 0xff, 0, 0}, {0x5a, 0x0f, 1, 0xffffffff}, {0x1234, 0xc3, 0, 0x80000001}};
    for (auto& v : samples) {
        unsigned x = v[0] & 0xff, y = v[1];
        input += hex(v[0], 1) + " " + hex(v[1], 1) + " " + hex(v[2], 1) + " " + hex(v[3], 1) + "\n";
        expected += hex(~(x & y) & 0xff, 2) + "," + hex((x >> 4 | x << 4) & 0xff, 2) + "," + (v[2] ? "fff" : "000") +
                    "," + hex(v[3], 8) + "," + hex(~((x & y) | (y & x)) & 0xff, 2) + "\n";
    }
    RunResult r = run(b.finish(), input);
    EXPECT_EQ(r.out, expected);
}

// A D flip-flop and a T flip-flop clocked by input c; the output shows the
// state before each step's update.
TEST_F(Simulate, FlipFlopSequences)
{
    NetBuild b("seq");
    net* d = b.input("d");
    net* t = b.input("t");
    net* c = b.input("c");
    net* q = b.output("q");
    net* qt = b.output("qt");
    net* x = b.output("x");
    net* y = b.output("y");
    net* qn = b.wire("qn");
    b.add(gt::DFF, {d, c}, {q, qn});
    b.add(gt::TFF, {t, c}, {qt});
    // A flip-flop's "true" is all ones: logic after it must still agree.
    b.add(gt::XOR, {q, d}, {x});
    b.add(gt::NAND, {x, q}, {y});
    int steps[][3] = {{1, 1, 0}, {1, 1, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}, {0, 0, 1}};
    int sd = 0, st = 0;
    std::string input, expected;
    for (auto& s : steps) {
        input += std::to_string(s[0]) + " " + std::to_string(s[1]) + " " + std::to_string(s[2]) + "\n";
        int xv = sd ^ s[0];
        expected += std::to_string(sd) + "," + std::to_string(st) + "," + std::to_string(xv) + "," +
                    std::to_string(!(xv && sd)) + "\n";
        if (s[2]) {
            sd = s[0];
            st ^= s[1];
        }
    }
    RunResult r = run(b.finish(), input);
    EXPECT_EQ(r.out, expected);
}

TEST_F(Simulate, TristateGatesHoldWhereDisabled)
{
    NetBuild b("tri");
    net* i = b.input("i", 4);
    net* e = b.input("e", 4);
    net* one = b.input("one");
    net* o = b.output("o", 4);
    net* ob = b.output("ob");
    net* f = b.wire("f", 4);
    net* fn = b.wire("fn");
    net* q = b.wire("q");
    b.add(gt::NOT, {e}, {f});
    b.add(gt::TGATE, {i, e, f}, {o});
    b.add(gt::DFF, {one, one}, {q});
    b.add(gt::NOT, {one}, {fn});
    b.add(gt::TBUFI, {q, one, fn}, {ob});
    RunResult r = run(b.finish(), "a f 1\n5 3 1\n0 0 1\n");
    // Step 1: q is still 0, so ob = !0; afterwards q is all ones, ob = 0.
    EXPECT_EQ(r.out, "a,1\n9,0\n9,0\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Simulate, CommentsQuitAndOptions)
{
    auto build = [] {
        NetBuild b("inv");
        net* a = b.input("a", 4);
        b.add(gt::NOT, {a}, {b.output("y", 4)});
        return b.finish();
    };
    const std::string input = "* first\n1\n\n2,\n* again\n 3 \nquit\n3\n";
    EXPECT_EQ(run(build(), input).out, "* first\ne\n\nd\n* again\nc\n");
    fresh_run(false);
    EXPECT_EQ(run(build(), input, {.noprint = true}).out, "* first\n\n* again\n");
    fresh_run(false);
    EXPECT_EQ(run(build(), input, {.readonly = true}).out, "* first\n\n* again\n");
    fresh_run(false);
    // After a comment "quit" is read as a vector of zeros.
    EXPECT_EQ(run(build(), "* c\nquit\n1\n").out, "* c\nf\ne\n");
}

TEST_F(Simulate, RunTimeClockCheck)
{
    NetBuild b("clk");
    net* d = b.input("d");
    net* c = b.input("c");
    net* c2 = b.input("c2");
    b.add(gt::DFF1, {d, c, c2}, {b.output("q")}, "ff%1");
    RunResult r = run(b.finish(), "1 1 0\n1 1 1\n");
    EXPECT_EQ(r.out, "0\n1\n");
    EXPECT_EQ(r.err, "FF:ff%1 has bad clocks\n");
}

}  // namespace
