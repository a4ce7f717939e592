// State machines called from hardware, compiled by cktfunc and simulated;
// the expected outputs come from stepping the machine here.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ckt_sim.h"

namespace {

namespace fs = std::filesystem;

// States A (x), B (y.L) and C (x, y.L). A tests go: 0 to B, 1 through the
// conditional output z back to A. B tests (p, q): 00 to A, 01 to C, 10 stays
// in B, 11 through z to B. C returns to A. Steps happen while the clock is
// asserted. Two calls of the machine keep separate states.
std::string description(const std::string& clock, const std::string& top_clock)
{
    return "sm: circuit clock=" + clock + "\n"
           " inputs " + clock + ", go, p, q\n"
           " outputs x, y.L, z, current_state\n"
           " wire current_state, width=2\n"
           "sA: asm_state A, T1, o=x\n"
           "t1: asm_test T1, (B, K), c=go\n"
           "k1: asm_cond K, A, o=z\n"
           "sB: asm_state B, T2, o=y.L\n"
           "t2: asm_test T2, (A, C, B, K2), c=(p, q)\n"
           "k2: asm_cond K2, B, o=z\n"
           "sC: asm_state C, A, o=(x, y.L)\n"
           " endcircuit\n"
           "top: circuit\n"
           " inputs " + top_clock + ", go, p, q, go2\n"
           " outputs x1, y1.L, z1, s1, x2, y2.L, z2, s2\n"
           " wire s1, width=2\n wire s2, width=2\n"
           "m1: sm (" + top_clock + ", go, p, q), (x1, y1.L, z1, s1)\n"
           "m2: sm (" + top_clock + ", go2, p, q), (x2, y2.L, z2, s2)\n"
           " endcircuit\n";
}

struct Machine {
    int state = 0;  // A

    // The outputs of this step (x, y.L, z, state), then the step itself.
    std::string step(bool clocked, int go, int p, int q)
    {
        int x = state != 1, y = state != 0, z = (state == 0 && go) || (state == 1 && p && q);
        std::string shown = std::to_string(x) + "," + std::to_string(!y) + "," + std::to_string(z) + "," +
                            std::to_string(state);
        static const int from_b[4] = {0, 2, 1, 1};
        if (clocked) state = state == 0 ? (go ? 0 : 1) : state == 1 ? from_b[p * 2 + q] : 0;
        return shown;
    }
};

TEST(FuncAsmE2E, TwoCallsOfOneMachineUnderBothClockPolarities)
{
    for (bool low : {false, true}) {
        std::mt19937 rng(low ? 11 : 5);
        Machine m1, m2;
        std::string vectors, expected;
        for (int step = 0; step < 60; ++step) {
            int ck = rng() % 4 != 0, go = rng() & 1, p = rng() & 1, q = rng() & 1, go2 = rng() % 3 == 0;
            vectors += std::to_string(ck) + " " + std::to_string(go) + " " + std::to_string(p) + " " +
                       std::to_string(q) + " " + std::to_string(go2) + "\n";
            bool clocked = low ? !ck : ck;
            expected += m1.step(clocked, go, p, q) + "," + m2.step(clocked, go2, p, q) + "\n";
        }
        TempDir tmp;
        const std::string& dir = tmp.path();
        CktRun r = run_description(dir, description(low ? "clk.L" : "clk", low ? "ck.L" : "ck"), vectors);
        EXPECT_EQ(r.compile.status, 0) << r.compile.err;
        EXPECT_EQ(r.simulator.out, expected) << (low ? "active-low clock" : "active-high clock");
        EXPECT_EQ(r.simulator.err, "");
    }
}

}  // namespace
