// A PLA called from hardware, compiled by cktfunc and simulated over every
// input; the expected outputs come from matching the patterns here.
#include <gtest/gtest.h>

#include "ckt_sim.h"

namespace {

// One plaword row: a and b are four-character patterns, leftmost character for the highest bit,
// and y and z are ORed into the outputs when both patterns match.
struct Line {
    const char* a;
    const char* b;
    unsigned y, z;
};

bool matches(const char* pattern, unsigned v)
{
    // Character i is held against bit 3 - i, so "1x01" matches 1001 and 1101, that is 9 and 13. A
    // character other than 0 or 1 constrains nothing, which makes x and - equal here.
    for (int i = 0; i < 4; ++i) {
        unsigned bit = v >> (3 - i) & 1;
        if ((pattern[i] == '0' && bit) || (pattern[i] == '1' && !bit)) return false;
    }
    return true;
}

TEST(FuncPlaE2E, LinesOrTheirValuesIntoTheOutputs)
{
    // The rows overlap, so one input can collect several values: a = b = 15 matches the second and
    // fourth, giving y = 0x81 and z = 0xa. An input that no row matches, such as a = 8, b = 0,
    // leaves both outputs 0.
    const Line lines[] = {{"1x01", "0011", 0x93, 0x1}, {"xxxx", "1111", 0x01, 0x2}, {"0xxx", "x-x-", 0x40, 0x4},
                          {"1111", "1111", 0x80, 0x8}};
    std::string description =
        "pla: circuit\n inputs a, b\n outputs y, z\n"
        " wire a, width=4\n wire b, width=4\n wire y, width=8\n wire z, width=4\n";
    for (const Line& l : lines)
        description += std::string(" plaword ") + l.a + ", " + l.b + ", " + hex(l.y, 2) + ", " +
                       hex(l.z, 1) + "\n";
    description +=
        " endcircuit\n"
        "top: circuit\n inputs a, b\n outputs y, z\n"
        " wire a, width=4\n wire b, width=4\n wire y, width=8\n wire z, width=4\n"
        "p: pla (a, b), (y, z)\n endcircuit\n";
    std::string vectors, expected;
    for (unsigned a = 0; a < 16; ++a) {
        for (unsigned b = 0; b < 16; ++b) {
            unsigned y = 0, z = 0;
            for (const Line& l : lines) {
                if (matches(l.a, a) && matches(l.b, b)) {
                    y |= l.y;
                    z |= l.z;
                }
            }
            vectors += hex(a, 1) + " " + hex(b, 1) + "\n";
            expected += hex(y, 2) + "," + hex(z, 1) + "\n";
        }
    }
    TempDir tmp;
    const std::string& dir = tmp.path();
    CktRun r = run_description(dir, description, vectors);
    EXPECT_EQ(r.compile.status, 0) << r.compile.err;
    EXPECT_EQ(r.simulator.out, expected);
    EXPECT_EQ(r.simulator.err, "");
}

}  // namespace
