// cktfunc simulators of any size: vector lines of any length in and out,
// and a large network's evaluation split into several functions that run
// in the original order, a division by zero still ending the whole step.
#include <gtest/gtest.h>

#include <random>

#include "ckt_sim.h"
#include "support/ccompilers.h"

namespace {

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// 3000 inputs, each inverted onto its own output: both lines are far
// longer than any fixed buffer the reader might use. A long comment line
// is echoed whole and fields beyond the inputs are ignored.
TEST_F(FuncE2E, VectorLinesOfAnyLength)
{
    const int n = 3000;
    std::string description = "wide: circuit\n inputs i0";
    for (int i = 1; i < n; ++i) description += ", i" + std::to_string(i);
    description += "\n outputs o0";
    for (int i = 1; i < n; ++i) description += ", o" + std::to_string(i);
    description += "\n";
    for (int i = 0; i < n; ++i) description += " not i" + std::to_string(i) + ",o" + std::to_string(i) + "\n";
    description += " endcircuit\n";

    std::mt19937 rng(3);
    const std::string comment = "*" + std::string(12000, 'c') + "\n";
    std::string vectors = comment, expected = comment;
    for (int line = 0; line < 3; ++line) {
        std::string in, out;
        for (int i = 0; i < n; ++i) {
            unsigned bit = rng() & 1;
            in += (i == 0 ? "" : (i % 2 ? " " : ",")) + std::to_string(bit);
            out += (i == 0 ? "" : ",") + std::to_string(1 - bit);
        }
        vectors += in + " 1 0 1\n";
        expected += out + "\n";
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
}

// A divider followed by a chain of inverters long enough to fill several
// functions, whose end is XORed with an input in the last function. A
// division by zero ends the step before the later functions: no output
// changes, not even the XOR of a fresh input.
TEST_F(FuncE2E, LargeNetworksSplitIntoFunctionsInOrder)
{
    const int chain = 5000;
    std::string description =
        "big: circuit\n inputs n, d, a, b\n outputs q, y, w\n wire n, width=16\n wire d, width=8\n wire q, width=8\n"
        " divider (n,d),q\n not a,c1\n";
    for (int i = 1; i < chain - 1; ++i)
        description += " not c" + std::to_string(i) + ",c" + std::to_string(i + 1) + "\n";
    description += " not c" + std::to_string(chain - 1) + ",y\n xor (y,b),w\n endcircuit\n";
    const std::string vectors = "6 3 0 0\n6 0 1 1\n6 2 1 0\n9 0 0 0\n";
    const std::string expected = "02,0,0\nERROR: Divided by zero\n02,0,0\n03,1,1\nERROR: Divided by zero\n03,1,1\n";

    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
    const std::string code = read_file(dir_ + "/sim.c");
    EXPECT_EQ(count(code, "\nstatic void __C"), 3u) << "2000 statements per function";
    EXPECT_EQ(count(code, "_ok = 1;\n}\n"), 3u);
    std::size_t network = code.find("\nvoid __C");
    ASSERT_NE(network, std::string::npos);
    std::size_t first = code.find("_1();\n   if (!", network), third = code.find("_3();\n   if (!", network);
    EXPECT_LT(first, third);
    EXPECT_NE(third, std::string::npos);
    expect_builds_alike("split network", code, vectors, {0, expected, ""}, modern_compilers(true));
}

}  // namespace
