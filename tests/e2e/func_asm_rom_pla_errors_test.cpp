// Description errors found while state machines, ROMs and PLAs are
// generated stop the run: one line each, then "Specification error".
#include <gtest/gtest.h>

#include "ckt_sim.h"

namespace {

// Feeds three deliberately wrong descriptions through the same call, with no vectors, and expects
// each run to end with status 100 and exactly the listed message followed by the closing line.
// Each faulty circuit is called from a small top circuit.
TEST(FuncSubprogramE2E, DescriptionErrorsStopTheRun)
{
    struct Case {
        const char* description;
        const char* messages;
    };
    // The first machine has conditional outputs K1 and K2 naming each other as next, so the path
    // from state A never reaches a state again. Then come a ROM word with the non-hex digit z, and
    // a three-character pattern for a four-bit input.
    const Case cases[] = {
        {"sm: circuit\n inputs c\n outputs x\n"
         "sA: asm_state A, K1\nk1: asm_cond K1, K2, o=x\nk2: asm_cond K2, K1, o=x\n endcircuit\n"
         "top: circuit\n inputs c\n outputs x\nm: sm c, x\n endcircuit\n",
         "ASM sm State m.sA is circular at m.K1\n"},
        {"rom: circuit\n inputs a\n outputs d\n romword 1\n romword 0z\n endcircuit\n"
         "top: circuit\n inputs a\n outputs d\nr: rom a, d\n endcircuit\n",
         "ROM rom value 0z is not hexadecimal\n"},
        {"pla: circuit\n inputs a\n outputs y\n wire a, width=4\n plaword 101, 1\n endcircuit\n"
         "top: circuit\n inputs a\n outputs y\n wire a, width=4\np: pla a, y\n endcircuit\n",
         "PLA pla pattern 101 is shorter than its input\n"},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        const std::string& dir = tmp.path();
        CktRun r = run_description(dir, c.description, "");
        EXPECT_EQ(r.compile.status, 100) << c.messages;
        EXPECT_EQ(r.compile.err, std::string(c.messages) + "Specification error\n");
    }
}

}  // namespace
