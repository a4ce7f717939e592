// The run-time library against a real run-time dictionary: a C program made
// of variables declared as the functional back end declares them, the
// dictionary written by write_dictionary, and calls of the library, compiled and
// linked with the library archive.
#include <gtest/gtest.h>

#include "stimulus/stimulus.h"
#include "stimulus_fixture.h"
#include "support/csim.h"
#include "support/run.h"

namespace {

TEST(RunTimeLibrary, FindsSignalsAndReadsAndWritesThemByWidth)
{
    HandNetwork hn;
    hn.add_net("bit", "__C000001", 1);
    hn.add_net("word12", "__C000002", 12);
    hn.add_net("word32", "__C000003", 32);
    net* q = hn.add_net("q", "__C000004", 3);
    hn.add_gate("ff", gt::DFF, "__C000005", q);
    hn.add_net("ab", "__C000006", 8);  // shares a bucket with "ba"
    hn.add_net("ba", "__C000007", 8);

    std::string program =
        "#include <stdio.h>\n"
        "#include \"" SOURCE_DIR "/src/stimulus/runtime/cktsignals.h\"\n"
        "unsigned char __C000001=0; unsigned short __C000002=0; unsigned int __C000003=0;\n"
        "unsigned char __C000004=0; unsigned char __C000005=0; unsigned char __C000006=0;\n"
        "unsigned char __C000007=0; unsigned char guard=0x5a;\n";
    Captured dict;
    write_dictionary(dict.stream(), hn.top);
    program += dict.text();
    program +=
        "int main(void)\n{\n"
        "   unsigned long v = 99;\n"
        "   ckt_set(\"bit\", 3); ckt_set(\"word12\", 0x12345); ckt_set(\"word32\", 0x1ffffffffUL);\n"
        "   ckt_set(\"ff\", 6); ckt_set(\"ab\", 0x1ab); ckt_set(\"ba\", 0xba);\n"
        "   printf(\"%x %x %x %x %x %x %x\\n\", __C000001, __C000002, __C000003, __C000005,\n"
        "          __C000006, __C000007, guard);\n"
        "   __C000002 = 0xfff; ckt_get(\"word12\", &v); printf(\"%lx \", v);\n"
        "   printf(\"%d %d %d \", ckt_width(\"ff\"), ckt_width(\"word32\"), ckt_width(\"nope\"));\n"
        "   printf(\"%d %d %lx %d\\n\", ckt_set(\"nope\", 1), ckt_get(\"nope\", &v), v,\n"
        "          ckt_lookup(\"q\") != 0);\n"
        "   return 0;\n}\n";

    BuiltSim built = compile_c(program, {"cc"}, {TOOLS_DIR "/libcktsignals.a"});
    ASSERT_EQ(built.compile.status, 0) << built.compile.err;
    RunResult sim = run_program({built.program});
    EXPECT_EQ(sim.out, "1 345 ffffffff 6 ab ba 5a\nfff 3 32 -1 -1 -1 fff 1\n");
}

}  // namespace
