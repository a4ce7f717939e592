// Calls of state machines, ROMs and PLAs in the network function: the call
// text, one function per ROM or PLA definition, one instance (with its own
// state) per state-machine call, and the messages for undefined circuits.
#include <gtest/gtest.h>

#include "funcgen/calls.h"
#include "funcgen/funcgen.h"
#include "genrun.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "model/program.h"
#include "subprograms.h"
#include "support/stopped.h"

namespace {

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Calls : public MemoryTest {
protected:
    gate* call(NetBuild& b, const std::string& name, const std::string& callee, int kind,
               const std::vector<net*>& in, const std::vector<net*>& out)
    {
        gate* g = b.add(gt::CALL, in, out, name, callee);
        g->calltype = kind;
        return g;
    }
};

// Two ROM calls share one function and table; a one-input PLA passes no
// further inputs; the ROM passes only its address.
TEST_F(Calls, RomAndPlaFunctionsAreSharedByTheirCalls)
{
    memory_network("rom", false, {{"a", 4}}, {{"d", 8}}, {{"1"}, {"2"}}, "");
    memory_network("pla", true, {{"a", 4}}, {{"y", 4}}, {{"1x0x", "3"}}, "");
    NetBuild b;
    net* a = b.input("a", 4);
    net* c = b.input("c", 4);
    net* d1 = b.output("d1", 8);
    net* d2 = b.output("d2", 8);
    net* y = b.output("y", 4);
    const TypeCodes& k = codes();
    call(b, "r1", "rom", k.rom_network, {a}, {d1});
    call(b, "r2", "rom", k.rom_network, {c}, {d2});
    call(b, "p", "pla", k.pla_network, {a}, {y});
    Generated m = generate([](network* n, std::FILE* f) { funcgen::write_simulator(n, f); }, b.finish());
    EXPECT_EQ(m.err, "");
    EXPECT_EQ(cktbad, 0);
    // Numbered as first written: nets __C000001..5, then the prototypes of
    // the ROM (6) and the PLA (7) ahead of the network function (8).
    EXPECT_NE(m.code.find("unsigned char __C000005=0; /* y */\n"
                          "void __C000006(unsigned char __i,unsigned char *__o0);\n"
                          "void __C000007(unsigned char __i0,unsigned char *__o0);\n\n/* top */\nvoid __C000008(void)\n"),
              std::string::npos)
        << m.code;
    EXPECT_NE(m.code.find("   /* gate r1 */\n    __C000006(__C000001,&__C000003);\n"), std::string::npos) << m.code;
    EXPECT_NE(m.code.find("   /* gate r2 */\n    __C000006(__C000002,&__C000004);\n"), std::string::npos) << m.code;
    EXPECT_NE(m.code.find("   /* gate p */\n    __C000007(__C000001,&__C000005);\n"), std::string::npos) << m.code;
    EXPECT_EQ(count(m.code, "\n\nvoid __C000006(unsigned char __i,unsigned char *__o0)\n{"), 1u);
    EXPECT_EQ(count(m.code, "\n\nvoid __C000007(unsigned char __i0,unsigned char *__o0)\n{"), 1u);
    EXPECT_EQ(funcgen::romgptr, nullptr);
    EXPECT_EQ(funcgen::plagptr, nullptr);
}

// Each call of a state machine gets its own instance function, named by the
// call's state variable; instances are written newest first.
TEST_F(Calls, StateMachineCallsHaveInstancesOfTheirOwn)
{
    NetBuild def("sm");
    net* x = def.input("x");
    net* done = def.output("done");
    net* home = def.wire("H");
    gate* state = def.add(codes().asm_state, {home}, {}, "s");
    def.attribute(state, "o", {"done"});
    state->attributes->nets = {done};
    network* sm = def.finish();
    sm->kind = codes().asm_network;
    dict_add("sm", DICT_NETWORK, sm);
    (void)x;

    NetBuild b;
    net* a = b.input("a");
    net* c = b.input("c");
    net* o1 = b.output("o1");
    net* o2 = b.output("o2");
    call(b, "m1", "sm", codes().asm_network, {a}, {o1});
    call(b, "m2", "sm", codes().asm_network, {c}, {o2});
    Generated m = generate([](network* n, std::FILE* f) { funcgen::write_simulator(n, f); }, b.finish());
    EXPECT_EQ(m.err, "");
    // Nets 1..4, states 5 and 6, the network function 7.
    EXPECT_NE(m.code.find("unsigned int _v___C000005=0; /* m1 */\nunsigned int _v___C000006=0; /* m2 */\n"),
              std::string::npos)
        << m.code;
    EXPECT_NE(m.code.find("   /* gate m1 */\n    __C000005();\n   /* gate m2 */\n    __C000006();\n}\n"),
              std::string::npos)
        << m.code;
    EXPECT_NE(m.code.find("void __C000006(void);\nvoid __C000005(void);\n\n/* top */\nvoid __C000007(void)\n"),
              std::string::npos)
        << m.code;
    std::size_t second = m.code.find("\n\nvoid __C000006(void)\n{\n   static int last_state=0;\n");
    std::size_t first = m.code.find("\n\nvoid __C000005(void)\n{\n   static int last_state=0;\n");
    ASSERT_NE(first, std::string::npos) << m.code;
    EXPECT_LT(second, first);
    EXPECT_NE(m.code.find("\t __C000003 = 1;\n", first), std::string::npos);
    EXPECT_NE(m.code.find("\t __C000004 = 1;\n", second), std::string::npos);
}

TEST_F(Calls, UndefinedCircuitsAreReported)
{
    NetBuild b;
    net* a = b.input("a");
    const TypeCodes& k = codes();
    call(b, "m", "nosm", k.asm_network, {a}, {b.output("x")});
    call(b, "r", "norom", k.rom_network, {a}, {b.output("y")});
    call(b, "p", "nopla", k.pla_network, {a}, {b.output("z")});
    Generated m = generate([](network* n, std::FILE* f) { funcgen::write_simulator(n, f); }, b.finish());
    EXPECT_EQ(m.err, "ASM nosm not defined\nROM norom not defined\nPLA nopla not defined\n");
    EXPECT_EQ(cktbad, 1);
}

TEST_F(Calls, OtherCircuitCallsStopTheRun)
{
    NetBuild b;
    net* a = b.input("a");
    call(b, "u", "half", 0, {a}, {b.output("x")});
    network* nw = b.finish();
    std::FILE* sink = std::tmpfile();
    Stopped stopped = run_until_stopped([&] { funcgen::write_simulator(nw, sink); });
    EXPECT_EQ(stopped.status, 100);
    EXPECT_NE(stopped.err.find("Direct compilation of subnets isn't implemented yet!\n"), std::string::npos);
    std::fclose(sink);
}

}  // namespace
