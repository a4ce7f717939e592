// ROMs called from hardware, compiled by cktfunc and simulated.
#include <gtest/gtest.h>

#include "ckt_sim.h"

namespace {

// rom: ten 8-bit words, called twice (one shared function); rom2: three
// words of two outputs. Addresses beyond a table read word 0 and are
// reported by the simulator.
TEST(FuncRomE2E, OneAndTwoOutputRoms)
{
    const unsigned words[10] = {0x3c, 0x01, 0xff, 0x80, 0x7e, 0x00, 0x42, 0x99, 0xa5, 0x5a};
    const unsigned words2[3][2] = {{0xabc, 0x1}, {0x123, 0xf}, {0x0, 0x0}};
    std::string description = "rom: circuit\n inputs a\n outputs d\n wire a, width=4\n wire d, width=8\n";
    for (unsigned w : words) description += " romword " + hex(w, 2) + "\n";
    description +=
        " endcircuit\n"
        "rom2: circuit\n inputs a\n outputs d, e\n wire a, width=2\n wire d, width=12\n wire e, width=4\n"
        " romword abc, 1\n romword 123, F\n romword 0, 0\n endcircuit\n"
        "top: circuit\n inputs a, b, c\n outputs d1, d3, d2, e2\n"
        " wire a, width=4\n wire c, width=4\n wire b, width=2\n"
        " wire d1, width=8\n wire d3, width=8\n wire d2, width=12\n wire e2, width=4\n"
        "r1: rom a, d1\nr2: rom2 b, (d2, e2)\nr3: rom c, d3\n endcircuit\n";
    std::string vectors, expected, messages;
    for (unsigned a = 0; a < 16; ++a) {
        // With c = 15 - a the two calls of rom are never both out of range in one step: a >= 10
        // makes c at most 5. Address b = 3 lies just beyond the three words of rom2.
        unsigned b = a % 4, c = 15 - a;
        vectors += hex(a, 1) + " " + hex(b, 1) + " " + hex(c, 1) + "\n";
        // The messages are expected in the order of the calls r1, r2, r3: a = 3 gives address 3 in
        // rom2, then address 12 in rom.
        if (a >= 10) messages += "invalid address " + std::to_string(a) + " in rom ROM\n";
        if (b >= 3) messages += "invalid address 3 in rom2 ROM\n";
        if (c >= 10) messages += "invalid address " + std::to_string(c) + " in rom ROM\n";
        unsigned w2 = b < 3 ? b : 0;
        // At a = 3 the line is "80,3c,abc,1": word 3 of rom, then word 0 of rom for c = 12, then
        // word 0 of rom2 for b = 3.
        expected += hex(words[a < 10 ? a : 0], 2) + "," + hex(words[c < 10 ? c : 0], 2) + "," +
                    hex(words2[w2][0], 3) + "," + hex(words2[w2][1], 1) + "\n";
    }
    TempDir tmp;
    const std::string& dir = tmp.path();
    CktRun r = run_description(dir, description, vectors);
    EXPECT_EQ(r.compile.status, 0) << r.compile.err;
    EXPECT_EQ(r.simulator.out, expected);
    EXPECT_EQ(r.simulator.err, messages);
    std::string code = read_file(dir + "/sim.c");
    std::size_t table = code.find("[10] = {");
    // The ten-entry initialiser marks rom's table. If it were absent, the next check would pass
    // for nothing: npos + 1 wraps to 0, and the second search would again find no match.
    ASSERT_NE(table, std::string::npos);
    EXPECT_EQ(code.find("[10] = {", table + 1), std::string::npos) << "one function for both calls of rom";
}

}  // namespace
