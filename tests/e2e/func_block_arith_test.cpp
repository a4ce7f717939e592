// Simulators of adders, multipliers and dividers, checked against
// arithmetic done here.
#include <random>

#include "ckt_sim.h"

namespace {

// Builds input vectors and expected lines together from host arithmetic, then compares whole
// outputs of adders, multipliers and a divider. Word operands go in as hex, while operands made of
// single nets are written with this helper, most significant bit first. The divider test instead
// uses fixed vectors, since its result depends on the order of the steps.
std::string bit(unsigned v, int k) { return std::to_string(v >> k & 1); }

TEST_F(FuncE2E, AdderCarriesAtEightAndThirtyTwoBits)
{
    for (int w : {8, 32}) {
        const std::string W = std::to_string(w);
        const std::string description = "add: circuit\n inputs a, b, ci\n outputs s, co\n wire a, width=" + W +
                                        "\n wire b, width=" + W + "\n wire s, width=" + W +
                                        "\n adder (a,b,ci),(s,co),carry=(in,out)\n endcircuit\n";
        const unsigned long long mask = w == 32 ? 0xffffffffULL : 0xffULL;
        std::mt19937 rng(w);
        // Read in pairs: 0 + mask and mask/2 + (mask/2 + 1) both give all ones, so they carry out
        // only when ci is 1. At eight bits, 7f + 80 + 1 = 100 prints 00,1.
        std::vector<unsigned long long> samples = {0, mask, mask, 1, mask, 0, mask / 2, mask / 2 + 1};
        for (int k = 0; k < 24; ++k) samples.push_back(rng() & mask);
        std::string vectors, expected;
        for (std::size_t k = 0; k + 1 < samples.size(); k += 2) {
            for (unsigned ci : {0u, 1u}) {
                // The sum is 64 bits wide so that bit 32, the carry of the 32-bit adder, survives
                // until it is shifted down.
                unsigned long long a = samples[k], b = samples[k + 1], sum = a + b + ci;
                vectors += hex(unsigned(a), 1) + " " + hex(unsigned(b), 1) + " " + bit(ci, 0) + "\n";
                expected += hex(unsigned(sum & mask), w / 4) + "," + bit(unsigned(sum >> w), 0) + "\n";
            }
        }
        RunResult r = simulate(description, vectors);
        EXPECT_EQ(r.out, expected) << w << " bits";
    }
}

// A as four one-bit nets, B a word, the sum as four one-bit nets: every
// combination. A second adder adds a constant word.
TEST_F(FuncE2E, AdderWithBitListOperands)
{
    const char* description =
        "add: circuit\n inputs a3, a2, a1, a0, b\n outputs s3, s2, s1, s0, co, t\n wire b, width=4\n"
        " zero z\n wire z, width=4\n wire t, width=4\n"
        " adder (a3,a2,a1,a0,b),(s3,s2,s1,s0,co),carry=out\n adder (b,z),t\n endcircuit\n";
    std::string vectors, expected;
    for (unsigned a = 0; a < 16; ++a) {
        for (unsigned b = 0; b < 16; ++b) {
            // Bit 4 of the unmasked sum is the carry: 9 + 8 = 17 prints 0,0,0,1 and then 1. The
            // second adder adds zero, so t must equal b.
            unsigned s = a + b;
            vectors += bit(a, 3) + " " + bit(a, 2) + " " + bit(a, 1) + " " + bit(a, 0) + " " + hex(b, 1) + "\n";
            expected += bit(s, 3) + "," + bit(s, 2) + "," + bit(s, 1) + "," + bit(s, 0) + "," + bit(s, 4) + "," +
                        hex(b, 1) + "\n";
        }
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

TEST_F(FuncE2E, MultiplierProducts)
{
    const char* description =
        "mul: circuit\n inputs a, b, x2, x1, x0, y2, y1, y0\n outputs p, q5, q4, q3, q2, q1, q0\n"
        " wire a, width=8\n wire b, width=8\n wire p, width=16\n"
        " multiplier (a,b),p\n"
        " multiplier (x2,x1,x0,y2,y1,y0),(q5,q4,q3,q2,q1,q0)\n endcircuit\n";
    std::mt19937 rng(3);
    std::string vectors, expected;
    for (unsigned x = 0; x < 8; ++x) {
        for (unsigned y = 0; y < 8; ++y) {
            // Whenever the small product is zero, b is forced to 0xff so the wide multiplier also
            // meets its largest operand. The small product is at most 7 * 7 = 49, which fits the
            // six output nets.
            unsigned a = rng() & 0xff, b = x * y == 0 ? 0xff : rng() & 0xff, q = x * y;
            vectors += hex(a, 2) + " " + hex(b, 2);
            for (unsigned v : {x, y})
                for (int k = 2; k >= 0; --k) vectors += " " + bit(v, k);
            vectors += "\n";
            expected += hex(a * b, 4);
            for (int k = 5; k >= 0; --k) expected += "," + bit(q, k);
            expected += "\n";
        }
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

// On a zero divisor the network function returns at once: the quotient and
// the gate after it keep their values of the step before.
TEST_F(FuncE2E, DivideByZeroLeavesTheStep)
{
    const char* description =
        "div: circuit\n inputs n, d\n outputs q, qn\n wire n, width=16\n wire d, width=8\n"
        " wire q, width=8\n wire qn, width=8\n divider (n,d),q\n not q,qn\n endcircuit\n";
    RunResult r = simulate(description, "64 7\n5 0\nffff ff\n1234 0\n");
    // Hex 64 / 7 is 100 / 7 = 14, printed 0e with complement f1. ffff / ff is 0x101, of which the
    // eight-bit quotient keeps 01. The error text is expected on standard output, ahead of the
    // line for its step.
    EXPECT_EQ(r.out, "0e,f1\nERROR: Divided by zero\n0e,f1\n01,fe\nERROR: Divided by zero\n01,fe\n");
}

}  // namespace
