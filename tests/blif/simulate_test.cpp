// blif2ckt output run by both compilers, plain and with -O: latches of every kind, a call of a
// second model and a constant, against a model of the BLIF design written
// here step by step.
#include <gtest/gtest.h>

#include <random>

#include "blif/modes.h"

namespace {

// top: q0 loads d on clk; q1 starts at 1 and toggles when en (on clk);
// qc has no control and loads d on the added input "clock"; qf loads d
// when clk is 0 (falling-edge type); s is q0 xor d through the model half;
// k is the constant 1.
const char* const design =
    "# latches, a call and a constant\n"
    ".model top\n"
    ".inputs clk en d\n"
    ".outputs q0 q1 qc qf s k\n"
    ".latch d q0 re clk 0\n"
    ".latch next q1 re clk 1\n"
    ".names q1 en next\n"
    "10 1\n"
    "01 1\n"
    ".latch d qc 2\n"
    ".latch d qf fe clk 3\n"
    ".subckt half a=q0 \\\n"
    "  b=d s=s\n"
    ".names k\n"
    "1\n"
    ".end\n"
    "\n"
    ".model half\n"
    ".inputs a b\n"
    ".outputs s c\n"
    ".names a b s\n"
    "01 1\n"
    "10 1\n"
    ".names a b c\n"
    "11 1\n"
    ".end\n";

struct Expected {
    std::string vectors, outputs;
};

Expected expected_run(int count)
{
    std::mt19937 random(7);
    int q0 = 0, q1 = 1, qc = 0, qf = 0;
    Expected e;
    for (int k = 0; k < count; ++k) {
        const int clk = random() % 2, en = random() % 2, d = random() % 2, clock = random() % 2;
        e.vectors += std::to_string(clk) + " " + std::to_string(en) + " " + std::to_string(d) + " " +
                     std::to_string(clock) + "\n";
        e.outputs += std::to_string(q0) + "," + std::to_string(q1) + "," + std::to_string(qc) + "," +
                     std::to_string(qf) + "," + std::to_string(q0 ^ d) + ",1\n";
        if (clk) {
            q0 = d;
            q1 ^= en;
        } else {
            qf = d;
        }
        if (clock) qc = d;
    }
    return e;
}

TEST(BlifSimulate, LatchesCallsAndConstantsInBothCompilers)
{
    TempDir tmp;
    write_file(tmp.path() + "/seq.blif", design);
    const RunResult converted = run_program({TOOLS_DIR "/blif2ckt", "seq.blif"}, "", tmp.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_NE(converted.out.find(" inputs clk, en, d, clock\n"), std::string::npos) << converted.out;
    write_file(tmp.path() + "/seq.ckt", converted.out);
    const Expected e = expected_run(60);
    for (const SimMode& mode : sim_modes) {
        SCOPED_TRACE(mode.name);
        const RunResult ran = build_and_run(mode, tmp.path(), "seq", e.vectors);
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.out, e.outputs) << converted.out;
    }
}

}  // namespace
