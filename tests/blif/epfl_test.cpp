// The EPFL combinational suite (bench/epfl): every circuit converted by
// blif2ckt and simulated in every mode on the same random vectors agrees
// with Icarus Verilog running the suite's own Verilog of the circuit. The
// large circuits are instantiated apart (Large/...) so that the sanitizer
// run can leave them out, and voter (Long/...) is left out of both runs.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "blif/modes.h"
#include "blif/reader.h"

namespace {

const std::string epfl_dir = std::string(SOURCE_DIR) + "/bench/epfl";
constexpr int vector_count = 200;

class Epfl : public testing::TestWithParam<const char*> {};

std::string circuit_name(const testing::TestParamInfo<const char*>& info) { return info.param; }

TEST_P(Epfl, EveryModeMatchesIcarusOnTheSuitesVerilog)
{
    if (!on_path("iverilog")) GTEST_SKIP() << "iverilog not installed";
    const std::string name = GetParam(), blif = epfl_dir + "/" + name + ".blif", verilog = epfl_dir + "/" + name + ".v";
    TempDir tmp;
    const RunResult converted = run_program({TOOLS_DIR "/blif2ckt", blif}, "", tmp.path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    write_file(tmp.path() + "/" + name + ".ckt", converted.out);

    std::smatch module;
    const std::string text = read_file(verilog);
    ASSERT_TRUE(std::regex_search(text, module, std::regex(R"(module\s+(\w+))")));
    const RunResult bench =
        run_program({TOOLS_DIR "/blif2ckt", "--icarus", "--module", module[1].str(), blif}, "", tmp.path());
    ASSERT_EQ(bench.status, 0) << bench.err;
    write_file(tmp.path() + "/tb.v", bench.out);
    const RunResult icarus_build = run_program({"iverilog", "-o", "tb.vvp", "tb.v", verilog}, "", tmp.path());
    ASSERT_EQ(icarus_build.status, 0) << icarus_build.err;

    std::istringstream blif_text(read_file(blif));
    std::vector<std::string> notices;
    const int fields = static_cast<int>(blif::read_design(blif_text, notices).models.at(0).inputs.size());
    const std::string vectors = random_vectors(fields, vector_count, 85);
    const RunResult icarus = run_program({"vvp", "-n", "tb.vvp"}, vectors, tmp.path());
    ASSERT_EQ(icarus.status, 0) << icarus.err;
    ASSERT_EQ(std::count(icarus.out.begin(), icarus.out.end(), '\n'), vector_count) << icarus.out.substr(0, 500);
    for (const SimMode& mode : sim_modes) {
        SCOPED_TRACE(mode.name);
        const RunResult ran = build_and_run(mode, tmp.path(), name, vectors);
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_TRUE(ran.out == icarus.out) << "the outputs differ from Icarus's";
    }
}

INSTANTIATE_TEST_SUITE_P(Small, Epfl,
                         testing::Values("adder", "bar", "cavlc", "ctrl", "dec", "i2c", "int2float", "priority",
                                         "router"),
                         circuit_name);
INSTANTIATE_TEST_SUITE_P(Large, Epfl, testing::Values("arbiter", "max", "multiplier", "sin", "square"),
                         circuit_name);
// voter: gcc -O2 spends minutes on cktevent -O's threaded code of this
// circuit, so the suite leaves it to a run of its own:
//   ctest --test-dir build -R '^Long/Epfl'
INSTANTIATE_TEST_SUITE_P(Long, Epfl, testing::Values("voter"), circuit_name);

}  // namespace
