// Declarations, scheduling and the loop check of the network function.
#include <gtest/gtest.h>

#include "funcgen/calls.h"
#include "funcgen/funcgen.h"
#include "genrun.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/program.h"

namespace {

// Both results of one generation run: the C text and what was printed on stderr meanwhile. Since
// names are renumbered, the expected texts do not depend on how many names were generated earlier.
struct Made {
    std::string code;  // generated names renumbered from __C000001
    std::string err;
};

Made make(network* nw)
{
    // Capture starts before generation and must be ended by GetCapturedStderr once, as gtest
    // allows a single stderr capture at a time.
    testing::internal::CaptureStderr();
    std::string code = capture([&](std::FILE* f) { funcgen::write_simulator(nw, f); });
    return {renumber(code), testing::internal::GetCapturedStderr()};
}

// Starts every test from a fresh run, because results such as cktbad are global and would
// otherwise carry over. A test for the other target calls fresh_run again with false.
class WriteSimulator : public testing::Test {
protected:
    void SetUp() override { fresh_run(); }
};

// Constant nets get no variable and appear as literal 0 or 1 in expressions. A flip-flop has a
// second variable under its gate's name: the function first copies it to the output, then runs the
// combinational gates, and last computes the new state, so outputs show the state left by the
// previous call.
TEST_F(WriteSimulator, DeclaresNetsAndStatesThenTheFunction)
{
    NetBuild b("cnt");
    net* a = b.input("a", 12);
    net* wide = b.input("wide", 17);
    net* q = b.output("q", 12);
    net* w = b.wire("w.L", 17, ACTIVE_LOW);
    net* z = b.wire("zero", 12, CZERO);
    net* one = b.wire("one", 1, CONE);
    net* s = b.wire("s", 12);
    net* t = b.wire("t", 8);
    b.add(gt::AND, {a, z}, {s}, "g1");
    b.add(gt::DFF, {s, one}, {q}, "ff");
    b.add(gt::BUF, {wide}, {w}, "g3");
    b.add(gt::TFF, {t, one}, {t}, "tf");
    Made m = make(b.finish());
    // Widths 12, 17 and 8 give short, long and char, and the active-low net starts at 1. With the
    // clock at constant 1, the masks reduce the ff update to __C000005, so it must follow g1,
    // which sets that net.
    EXPECT_EQ(m.code,
              "#include <stdio.h>\n\n"
              "unsigned short __C000001=0; /* a */\n"
              "unsigned long __C000002=0; /* wide */\n"
              "unsigned short __C000003=0; /* q */\n"
              "unsigned long __C000004=1; /* w.L */\n"
              "unsigned short __C000005=0; /* s */\n"
              "unsigned char __C000006=0; /* t */\n"
              "unsigned short __C000007=0; /* ff */\n"
              "unsigned char __C000008=0; /* tf */\n"
              "\n/* cnt */\nvoid __C000009(void)\n{\n"
              "   /* gate ff */\n"
              "   __C000003 = __C000007;\n"
              "   /* gate tf */\n"
              "   __C000006 = __C000008;\n"
              "   /* gate g3 */\n"
              "   __C000004 = __C000002;\n"
              "   /* gate g1 */\n"
              "   __C000005 = __C000001 & 0;\n"
              "   /* gate tf */\n"
              "      __C000008 =( (__C000008&(~__C000006|(!1?~0:0)))|(~__C000008&__C000006&(1?~0:0)) );\n"
              "   /* gate ff */\n"
              "      __C000007 =( (__C000005&(1?~0:0))|(__C000007&(!1?~0:0)) );\n"
              "}\n");
    EXPECT_EQ(m.err, "");
}

TEST_F(WriteSimulator, HostTargetWritesIntForThe32BitWord)
{
    // Replaces the target chosen by SetUp; the 17-bit nets of the test above show the other one
    // using unsigned long.
    fresh_run(false);
    NetBuild b;
    net* a = b.input("a", 32);
    net* y = b.output("y", 32);
    b.add(gt::BUF, {a}, {y});
    Made m = make(b.finish());
    EXPECT_NE(m.code.find("unsigned int __C000001=0; /* a */\n"), std::string::npos) << m.code;
}

TEST_F(WriteSimulator, WidthOver32IsReportedOncePerRun)
{
    NetBuild b;
    net* a = b.input("a", 33);
    net* y = b.output("y", 40);
    b.add(gt::BUF, {a}, {y});
    Made m = make(b.finish());
    // Position 0 means stderr begins with the message. Searching again from 1 proves there is no
    // second one, although two nets, 33 and 40 bits wide, are too wide.
    EXPECT_EQ(m.err.find("Widths greater than 32 have not yet been implemented\n"), 0u) << m.err;
    EXPECT_EQ(m.err.find("Widths greater", 1), std::string::npos) << m.err;
    EXPECT_EQ(cktbad, 1);
}

// The order in which gate comments appear in the function.
std::string gate_order(const std::string& code)
{
    std::string order;
    for (std::size_t at = code.find("/* gate "); at != std::string::npos; at = code.find("/* gate ", at + 1)) {
        std::size_t end = code.find(" */", at);
        order += code.substr(at + 8, end - at - 8) + " ";
    }
    return order;
}

TEST_F(WriteSimulator, GatesFollowTheirDrivers)
{
    NetBuild b;
    net* a = b.input("a");
    net* c = b.input("c");
    net* y = b.output("y");
    net* m = b.wire("m");
    net* n = b.wire("n");
    // Listed against the dependency order; m has two drivers.
    b.add(gt::OR, {m, n}, {y}, "last");
    b.add(gt::AND, {a, n}, {m}, "second");
    b.add(gt::NOT, {c}, {n}, "first");
    b.add(gt::AND, {a, c}, {m}, "also_m");
    Made got = make(b.finish());
    // "also_m" reads only inputs and can run early, while "second" needs n from "first". "last"
    // must wait for both drivers of m, not just the earlier one.
    EXPECT_EQ(gate_order(got.code), "first also_m second last ");
}

TEST_F(WriteSimulator, FlipFlopFeedingItselfIsNoLoop)
{
    NetBuild b;
    net* c = b.input("c");
    net* q = b.output("q");
    net* d = b.wire("d");
    b.add(gt::NOT, {q}, {d}, "inv");
    b.add(gt::DFF, {d, c}, {q}, "ff");
    Made m = make(b.finish());
    // The output copy makes q available before "inv" reads it, and the state update then uses the
    // new d. The path through the state variable therefore leaves no gate waiting on itself.
    EXPECT_EQ(gate_order(m.code), "ff inv ff ");
    EXPECT_EQ(m.err, "");
    EXPECT_EQ(cktbad, 0);
}

TEST_F(WriteSimulator, CombinationalLoopIsReported)
{
    NetBuild b;
    net* a = b.input("a");
    net* y = b.output("y");
    net* p = b.wire("p");
    net* r = b.wire("r");
    b.add(gt::AND, {a, r}, {p}, "ga");
    b.add(gt::NOT, {p}, {r}, "gb");
    b.add(gt::BUF, {r}, {y}, "gc");
    b.add(gt::BUF, {a}, {b.wire("free")}, "gd");
    Made m = make(b.finish());
    // "ga" and "gb" wait for each other, and "gc" is held up behind them though it is not in the
    // loop itself. "gd" does not depend on them and is still written.
    EXPECT_EQ(gate_order(m.code), "gd ");
    EXPECT_EQ(m.err,
              "NW top, No code generated for gate ga\n"
              "NW top, No code generated for gate gb\n"
              "NW top, No code generated for gate gc\n");
    EXPECT_EQ(cktbad, 1);
}

TEST_F(WriteSimulator, ConstantsAndUnconnectedInputs)
{
    NetBuild b;
    net* a = b.input("a");
    net* y = b.output("y");
    net* k0 = b.wire("k0", 1, CZERO);
    net* k1 = b.wire("k1", 1, CONE);
    net* nc = b.wire("nc", 1, NO_CONNECT);
    net* kc = b.wire("kc");
    net* dead = b.wire("dead");
    net* dead2 = b.wire("dead2");
    b.add(gt::AND, {k0, k1}, {kc}, "consts");    // constants only: still written
    b.add(gt::OR, {nc, k1}, {dead}, "open");     // unconnected and constant: skipped
    b.add(gt::NOT, {dead}, {dead2}, "follows");  // reads only skipped output: skipped
    b.add(gt::OR, {a, nc}, {y}, "live");         // a live input: written
    b.add(gt::BUF, {dead2}, {b.wire("sink")}, "sinks");
    Made m = make(b.finish());
    EXPECT_EQ(gate_order(m.code), "consts live ");
    EXPECT_NE(m.code.find("   __C000004 = 0 & 1;\n"), std::string::npos) << m.code;
    // A skipped gate marks its output NO_CONNECT, which carries the skip onward: "open" marks
    // dead, "follows" then marks dead2, and "sinks" is dropped in turn. Unlike a loop, this is
    // silent and leaves cktbad at 0.
    EXPECT_TRUE(dead->flags & NO_CONNECT);
    EXPECT_TRUE(dead2->flags & NO_CONNECT);
    EXPECT_EQ(m.err, "");
    EXPECT_EQ(cktbad, 0);
}

TEST_F(WriteSimulator, GateWithoutInputsIsReported)
{
    NetBuild b;
    net* a = b.input("a");
    b.add(gt::BUF, {a}, {b.output("y")}, "ok");
    b.add(gt::AND, {}, {b.wire("w")}, "empty");
    Made m = make(b.finish());
    // An empty input list is reported in the same words as a loop, not skipped silently like a
    // gate with unconnected inputs.
    EXPECT_EQ(m.err, "NW top, No code generated for gate empty\n");
}

TEST_F(WriteSimulator, UndrivenNetDoesNotHoldItsReader)
{
    NetBuild b;
    net* a = b.input("a");
    // This net has no driver but is not flagged NO_CONNECT, so its reader neither waits for it nor
    // is skipped.
    net* floating = b.wire("floating");
    b.add(gt::AND, {a, floating}, {b.output("y")}, "g");
    Made m = make(b.finish());
    EXPECT_EQ(gate_order(m.code), "g ");
    EXPECT_EQ(m.err, "");
}

TEST_F(WriteSimulator, SourceNamesInCommentsCannotEndThem)
{
    NetBuild b("top*/x");
    net* a = b.input("a*/b");
    b.add(gt::BUF, {a}, {b.output("y\nz")}, "g*/");
    Made m = make(b.finish());
    // A backslash between the star and the slash keeps the name from closing the comment, and a
    // newline becomes the octal text \012. Net, network and gate names are all covered.
    EXPECT_NE(m.code.find("/* a*\\/b */"), std::string::npos) << m.code;
    EXPECT_NE(m.code.find("/* y\\012z */"), std::string::npos) << m.code;
    EXPECT_NE(m.code.find("/* top*\\/x */"), std::string::npos) << m.code;
    EXPECT_NE(m.code.find("/* gate g*\\/ */"), std::string::npos) << m.code;
}

TEST_F(WriteSimulator, NothingWhenAnErrorIsPending)
{
    NetBuild b;
    b.add(gt::BUF, {b.input("a")}, {b.output("y")});
    // Set after SetUp has reset the run and before generation; the output must then be wholly
    // empty, without even the #include line.
    cktbad = 1;
    EXPECT_EQ(make(b.finish()).code, "");
}

}  // namespace

namespace {

// A call of a state machine whose second output is "current_state": its
// state variable is declared and that output is set from it before any
// gate runs; the instance is generated after the network function.
TEST_F(WriteSimulator, StateMachineCallState)
{
    for (bool ilp32 : {true, false}) {
        fresh_run(ilp32);
        NetBuild called("sm");
        called.input("x");
        called.output("done");
        called.output("current_state", 4);
        network* sm = called.finish();
        sm->kind = codes().asm_network;
        // The call refers to the machine by the name "sm", so the network has to be in the
        // dictionary before generation. It is cleared after make, before the next pass adds the
        // same name.
        ASSERT_NE(dict_add("sm", DICT_NETWORK, sm), nullptr);

        NetBuild b;
        net* a = b.input("a");
        net* done = b.output("done");
        net* st = b.output("st", 4);
        gate* call = b.add(gt::CALL, {a}, {done, st}, "m", "sm");
        call->calltype = codes().asm_network;
        // The caller's own net is called "st", so the pin has to be recognised from the called
        // network's output name.
        EXPECT_EQ(funcgen::current_state_pin(call), 2);
        Made m = make(b.finish());
        dict_clear();
        // The variable is "_v_" followed by the call's generated name, here __C000004 after the
        // three nets. It has the target's 32-bit word type although the output is only 4 bits
        // wide.
        EXPECT_NE(m.code.find(ilp32 ? "unsigned long _v___C000004=0; /* m */\n" : "unsigned int _v___C000004=0; /* m */\n"),
                  std::string::npos)
            << m.code;
        // The opening brace in the pattern pins the copy as the function's first statement; the
        // second gate comment belongs to the call itself.
        EXPECT_NE(m.code.find("{\n   /* gate m */\n   __C000003 = _v___C000004;\n   /* gate m */\n"), std::string::npos)
            << m.code;
        EXPECT_EQ(m.err, "ASM sm has no states\n");  // its instance has no items
    }
}

}  // namespace
