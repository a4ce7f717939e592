// Hand-made sequential circuits with their expected output: both the
// event-driven and the functional simulator must print it, messages on
// standard error included. Each output line shows the flip-flop states from
// before that vector's step. The C file cktevent wrote also builds with the
// strict, optimising and clang settings, and those simulators print the same.
#include <gtest/gtest.h>

#include "ckt_sim.h"
#include "event_build.h"
#include "support/ccompilers.h"
#include "support/csim.h"

namespace {

struct SequentialCase {
    const char* what;
    const char* description;
    const char* vectors;
    const char* output;
    const char* messages;
};

const SequentialCase cases[] = {
    // Every stage loads its neighbour at once while c is 1; the last stage
    // also drives its complement.
    {"shift register of D flip-flops",
     "shift: circuit\n inputs d, c\n outputs q1, q2, q3, q4, q4n\n"
     " dff (d,c),q1\n dff (q1,c),q2\n dff (q2,c),q3\n dff (q3,c),(q4,q4n)\n endcircuit\n",
     "1 1\n0 1\n1 1\n1 0\n0 1\n0 1\n0 1\n0 1\n",
     "0,0,0,0,1\n1,0,0,0,1\n0,1,0,0,1\n1,0,1,0,1\n1,0,1,0,1\n0,1,0,1,0\n0,0,1,0,1\n0,0,0,1,0\n", ""},
    // A synchronous counter: bit i toggles when en and all lower bits are
    // 1. The inputs stay the same for steps on end, so only the stored
    // state drives the counting. run = 0 clears the top bit.
    {"counter of T flip-flops",
     "count: circuit\n inputs en, c, run\n outputs q2, q1, q0\n"
     " not c,cn\n and (en,q0),t1\n and (t1,q1),t2\n"
     " tff (en,c),q0\n tff1 (t1,c,cn),q1\n tff3 (t2,c,cn,run),q2\n endcircuit\n",
     "1 1 1\n1 1 1\n1 1 1\n1 1 1\n1 1 1\n1 1 1\n0 1 0\n1 0 1\n1 1 1\n1 1 1\n1 1 1\n",
     "0,0,0\n0,0,1\n0,1,0\n0,1,1\n1,0,0\n1,0,1\n1,1,0\n0,1,0\n0,1,0\n0,1,1\n1,0,0\n", ""},
    // A two-bit Gray code machine of JK flip-flops, stepping while x is 1
    // and nx 0, with a decoded output for state 10. Clocks that are not
    // complementary are reported at every step, in update order (g1 is
    // updated first: its inputs are ready first), and x still clocks.
    {"state machine of JK flip-flops",
     "gray: circuit\n inputs x, nx\n outputs q1, q0, y\n"
     "g0: jkff1 (nq1,q1,x,nx),(q0,nq0)\ng1: jkff1 (q0,nq0,x,nx),(q1,nq1)\n and (q1,nq0),y\n endcircuit\n",
     "1 0\n1 0\n0 1\n1 0\n1 1\n0 0\n1 0\n1 0\n", "0,0,0\n0,1,0\n1,1,0\n1,1,0\n1,0,1\n0,0,0\n0,0,0\n0,1,0\n",
     "FF:g1 has bad clocks\nFF:g0 has bad clocks\nFF:g1 has bad clocks\nFF:g0 has bad clocks\n"},
    // RS: set wins over reset, both at 1 is reported. The D flip-flop reads
    // the latch's complement; its set forces 1 and its clear (active at 0)
    // forces 0 whatever the clock does.
    {"RS and set/clear flip-flops",
     "rs: circuit\n inputs s, r, d\n outputs q, qn, p\n"
     "latch: rsff (s,r),(q,qn)\n not d,dn\n dff4 (qn,d,dn,s,r),p\n endcircuit\n",
     "1 0 0\n0 0 1\n0 1 1\n1 1 0\n0 1 1\n0 1 0\n",
     "0,1,0\n1,0,1\n1,0,0\n0,1,0\n1,0,1\n0,1,0\n", "RSFF latch has bad inputs at bit(s) 1\n"},
};

TEST(EventSequential, HandMadeCircuits)
{
    TempDir dir;
    const std::vector<CCompiler> compilers = event_compilers();
    for (const SequentialCase& c : cases) {
        EventBuild build(c.description);
        ASSERT_TRUE(build.built()) << c.what << "\n" << build.compile().err;
        RunResult event = build.run(c.vectors);
        EXPECT_EQ(event.out, c.output) << c.what;
        EXPECT_EQ(event.err, c.messages) << c.what;

        const std::string text = read_file(build.path(".c"));
        for (const CCompiler& cc : compilers) {
            SCOPED_TRACE(std::string(c.what) + ", " + cc.name);
            BuiltSim sim = compile_c(text, cc.command);
            ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
            EXPECT_EQ(sim.compile.err, "");
            RunResult result = sim.run(c.vectors);
            EXPECT_EQ(result.out, c.output);
            EXPECT_EQ(result.err, c.messages);
        }

        CktRun func = run_description(dir.path(), c.description, c.vectors);
        EXPECT_EQ(func.simulator.out, c.output) << c.what << " (cktfunc)";
        EXPECT_EQ(func.simulator.err, c.messages) << c.what << " (cktfunc)";
    }
}

}  // namespace
