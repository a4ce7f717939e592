// Where the network function puts the code of the stateful blocks: the
// declarations first, the outputs of registers and counters from their
// state at the start, the updates (and the RAM's access) in dependency
// order.
#include <gtest/gtest.h>

#include "funcgen/funcgen.h"
#include "genrun.h"
#include "model/globals.h"
#include "model/program.h"

namespace {

// Builds one small circuit from a register, a RAM, a counter and an inverter and compares the
// whole generated program. The inverter feeds the register that feeds it, and this loop works
// because q is copied from the stored state before the updates run. The inverter then has to come
// before the register's update: with 0 stored, nq has its low four bits set and 15 is stored, and
// the next loading pass stores 0 again.
TEST(BlockPhases, DeclarationsStateOutputsAndUpdates)
{
    fresh_run();
    NetBuild b("ph");
    // No gate reads d, yet as an input it still gets a variable in the expected text.
    net* d = b.input("d", 4);
    net* load = b.input("L");
    net* k = b.input("k");
    net* a = b.input("a", 8);
    net* w = b.input("w");
    net* q = b.output("q", 4);
    net* c = b.output("c", 4);
    net* m = b.output("m", 8);
    net* nq = b.wire("nq", 4);
    b.add(gt::NOT, {q}, {nq}, "inv");
    b.add(gt::REGISTER, {nq, load, k}, {q}, "reg");
    // The same net is both address and data, so it appears on both sides of the expected RAM
    // write.
    b.add(codes().ram, {a, a, w}, {m}, "mem");
    b.add(gt::COUNTER, {k}, {c}, "ctr");
    (void)d;
    // Names are renumbered so that the expected text can count up from __C000001.
    std::string text = renumber(capture([&](std::FILE* f) { funcgen::write_simulator(b.finish(), f); }));
    EXPECT_EQ(cktbad, 0);
    EXPECT_EQ(text,
              "#include <stdio.h>\n\n"
              "unsigned char __C000001=0; /* d */\n"
              "unsigned char __C000002=0; /* L */\n"
              "unsigned char __C000003=0; /* k */\n"
              "unsigned char __C000004=0; /* a */\n"
              "unsigned char __C000005=0; /* w */\n"
              "unsigned char __C000006=0; /* q */\n"
              "unsigned char __C000007=0; /* c */\n"
              "unsigned char __C000008=0; /* m */\n"
              "unsigned char __C000009=0; /* nq */\n"
              "unsigned char __C000010=0; /* reg */\n"
              "unsigned char __C000011[256];\n"
              "unsigned char __C000012=0; /* ctr */\n"
              "\n/* ph */\nvoid __C000013(void)\n{\n"
              "   /* gate reg */\n"
              "      __C000006 = __C000010;\n"
              "   /* gate ctr */\n"
              "      __C000007 = __C000012;\n"
              "   /* gate ctr */\n"
              "      if (__C000003) __C000012 = (__C000012+1)&0xf;\n"
              "   /* gate mem */\n"
              "   if (__C000005) __C000011[0xff&__C000004]=__C000004&0xff; else __C000008=__C000011[0xff&__C000004];\n"
              "   /* gate inv */\n"
              "   __C000009 = ~__C000006;\n"
              "   /* gate reg */\n"
              "      if (__C000002&__C000003) __C000010 = (__C000009&15);\n"
              "}\n");
}

}  // namespace
