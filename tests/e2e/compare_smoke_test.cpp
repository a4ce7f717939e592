// The comparison bench in its smoke mode: c17 and c432 through cktfunc
// and cktevent (both also with -O), Icarus Verilog and Verilator, whose outputs must agree. Runs
// only where iverilog and verilator are installed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/run.h"

namespace {

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(CompareSmoke, AllFourSimulatorsAgreeOnSmallCircuits) {
    if (!installed("iverilog") || !installed("verilator"))
        GTEST_SKIP() << "iverilog or verilator not installed";
    const RunResult r = run_program(
        {"bash", std::string(SOURCE_DIR) + "/bench/compare.sh", "--smoke", "--build", TOOLS_DIR});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("all of func, funcO, event, eventO, icarus, verilator printed identical output"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("| c432 | 160 |"), std::string::npos) << r.out;
}

}  // namespace
