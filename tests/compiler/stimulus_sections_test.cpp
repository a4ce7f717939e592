// The whole stimulus path behind the code generator: the stimulus
// preprocessor's driver file, the run-time dictionary and the converted
// driver file appended to a network function written as the functional
// back end writes it, compiled with the run-time library and run.
#include <gtest/gtest.h>

#include "stimulus/stimulus.h"
#include "stimulus_fixture.h"
#include "support/run.h"

namespace {

// s = a xor b, c = a and b, and a flip-flop ff that stores s into q.
const char* const kNetworkCode =
    "#include <stdio.h>\n\n"
    "unsigned char __C000001=0; /* a */\n"
    "unsigned char __C000002=0; /* b */\n"
    "unsigned char __C000003=0; /* s */\n"
    "unsigned char __C000004=0; /* c */\n"
    "unsigned char __C000005=0; /* q */\n"
    "unsigned char __C000006=0; /* ff */\n\n"
    "/* top */\n__C000100()\n{\n"
    "   __C000005 = __C000006;\n"
    "   __C000003 = __C000001 ^ __C000002;\n"
    "   __C000004 = __C000001 & __C000002;\n"
    "   __C000006 = __C000003;\n"
    "}\n";

TEST(StimulusPath, DriverFileAndDictionaryMakeAWorkingMainProgram)
{
    HandNetwork hn;
    hn.add_net("a", "__C000001");
    hn.add_net("b", "__C000002");
    hn.add_net("s", "__C000003");
    hn.add_net("c", "__C000004");
    net* q = hn.add_net("q", "__C000005");
    hn.add_net("zero", "0", 1, CZERO);
    hn.add_gate("ff", gt::DFF, "__C000006", q);

    TempDir tmp;
    const std::string& dir = tmp.path();
    RunResult tool = run_program({TOOLS_DIR "/driver", dir + "/drv"},
                                 "stimulus\n"
                                 " set a 1, b 1\n"
                                 " step\n"
                                 " print s c q zero\n"
                                 " set b 0\n"
                                 " step 2\n"
                                 " print s c q\n"
                                 " show ff q nothing\n"
                                 " set zero 1\n"
                                 "endstimulus\n");
    ASSERT_EQ(tool.status, 0) << tool.err;

    Captured c;
    std::fputs(kNetworkCode, c.stream());
    write_dictionary(c.stream(), hn.top);
    std::FILE* driver = std::fopen((dir + "/drv").c_str(), "r");
    ASSERT_NE(driver, nullptr);
    convert_driver_file(driver, c.stream(), hn.top);
    std::fclose(driver);
    EXPECT_EQ(cktbad, 0);
    write_file(dir + "/sim.c", c.text());

    RunResult cc = run_program({"cc", "sim.c", TOOLS_DIR "/libcktsignals.a", "-o", "sim"}, "", dir);
    ASSERT_EQ(cc.status, 0) << cc.err;
    RunResult sim = run_program({dir + "/sim"});
    EXPECT_EQ(sim.out, "s=0 c=1 q=0 zero=0\ns=1 c=0 q=1\nff=1 q=1 nothing=?\n");
    EXPECT_EQ(sim.err, "driver: no signal zero to set\n");
    EXPECT_EQ(sim.status, 0);
}

}  // namespace
