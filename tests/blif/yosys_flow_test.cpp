// From Verilog RTL to simulation: the example's RTL synthesised by Yosys
// with its script, converted by blif2ckt, simulated in every mode and
// compared with Icarus Verilog running the same RTL under its bench.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "blif/modes.h"

namespace {

const std::string rtl_dir = std::string(SOURCE_DIR) + "/examples/rtl";

// Vectors clk en clr din: three in four clocked, one in eight clearing.
std::string rtl_vectors(int count)
{
    std::mt19937 random(11);
    std::string text = "* clk en clr din\n";
    for (int v = 0; v < count; ++v) {
        const unsigned clk = random() % 4 != 0, en = random() % 2, clr = random() % 8 == 0, din = random() % 2;
        text += std::to_string(clk) + " " + std::to_string(en) + " " + std::to_string(clr) + " " +
                std::to_string(din) + "\n";
    }
    return text;
}

TEST(YosysFlow, RtlThroughYosysAndBlif2cktMatchesIcarus)
{
    if (!on_path("yosys") || !on_path("iverilog")) GTEST_SKIP() << "yosys or iverilog not installed";
    TempDir tmp;
    for (const char* file : {"counter_fsm.v", "counter_fsm_tb.v", "to_blif.sh"})
        std::filesystem::copy_file(rtl_dir + "/" + file, tmp.path() + "/" + file);
    const RunResult synth = run_program({"sh", "to_blif.sh"}, "", tmp.path());
    ASSERT_EQ(synth.status, 0) << synth.out << synth.err;
    const RunResult converted = run_program({TOOLS_DIR "/blif2ckt", "counter_fsm.blif"}, "", tmp.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    write_file(tmp.path() + "/counter_fsm.ckt", converted.out);

    const RunResult icarus_build =
        run_program({"iverilog", "-o", "tb.vvp", "counter_fsm_tb.v", "counter_fsm.v"}, "", tmp.path());
    ASSERT_EQ(icarus_build.status, 0) << icarus_build.err;
    const std::string vectors = rtl_vectors(400);
    const RunResult icarus = run_program({"vvp", "-n", "tb.vvp"}, vectors, tmp.path());
    ASSERT_EQ(icarus.status, 0) << icarus.err;
    ASSERT_NE(icarus.out.find("1,1,0,0,1,1,1\n"), std::string::npos) << "the vectors never reach state 3 at count 3";
    for (const SimMode& mode : sim_modes) {
        SCOPED_TRACE(mode.name);
        const RunResult ran = build_and_run(mode, tmp.path(), "counter_fsm", vectors);
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.out, icarus.out);
    }
}

// The BLIF and output kept in the example folder stay those of the RTL.
TEST(YosysFlow, KeptExampleOutputIsTheSimulatorsOutput)
{
    TempDir tmp;
    const RunResult converted = run_program({TOOLS_DIR "/blif2ckt", rtl_dir + "/counter_fsm.blif"}, "", tmp.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    write_file(tmp.path() + "/counter_fsm.ckt", converted.out);
    const RunResult ran =
        build_and_run(sim_modes[2], tmp.path(), "counter_fsm", read_file(rtl_dir + "/counter_fsm.vec"));
    EXPECT_EQ(ran.out, read_file(rtl_dir + "/counter_fsm.out"));
}

}  // namespace
