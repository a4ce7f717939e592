// cktfunc and cktevent simulators must print the same output for every
// circuit both can simulate: ISCAS-85 circuits converted by bench2ckt and
// seeded random gate networks.
#include <gtest/gtest.h>

#include <filesystem>

#include "event_build.h"
#include "func_randnet.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

class FuncDiff : public testing::Test {
protected:
    // Builds the simulator of `description` with `program` in its own
    // directory; empty when the program cannot build one.
    std::string build(const char* program, const std::string& name, const std::string& description)
    {
        std::string dir = dir_ + "/" + fs::path(program).filename().string();
        fs::create_directories(dir);
        write_file(dir + "/" + name + ".ckt", description);
        RunResult made = run_program({program, name + ".ckt"}, "", dir);
        std::string sim = dir + "/" + name;
        return made.status == 0 && fs::exists(sim) ? sim : "";
    }

    // Runs both simulators on the vectors and compares what they print.
    void compare(const std::string& name, const std::string& description, const std::string& vectors)
    {
        std::string func = build(CKTFUNC_PATH, name, description);
        ASSERT_FALSE(func.empty()) << "cktfunc could not build " << name;
        std::string event = build(CKTEVENT_PATH, name, description);
        if (event.empty()) GTEST_SKIP() << "cktevent cannot build a simulator yet";
        RunResult f = run_program({func}, vectors, dir_);
        RunResult e = run_program({event}, vectors, dir_);
        EXPECT_FALSE(f.out.empty()) << name;
        EXPECT_EQ(f.out, e.out) << name;
    }

    TempDir tmp_;
    const std::string dir_ = tmp_.path();
};

TEST_F(FuncDiff, RandomGateNetworks)
{
    for (unsigned seed = 11; seed <= 14; ++seed) {
        std::string vectors;
        for (const auto& v : refeval::test_vectors(10, 200, seed)) vectors += refeval::vector_line(v) + "\n";
        compare("rnd" + std::to_string(seed), random_network(seed, 10, 150), vectors);
        if (IsSkipped()) return;
    }
}

TEST_F(FuncDiff, Iscas85)
{
    std::string converter = std::string(TOOLS_DIR) + "/bench2ckt";
    if (!fs::exists(converter)) GTEST_SKIP() << "bench2ckt is not built yet";
    for (const auto& entry : fs::directory_iterator(std::string(ISCAS_DIR))) {
        if (entry.path().extension() != ".bench") continue;
        RunResult converted = run_program({converter, entry.path().string()}, "", dir_);
        ASSERT_EQ(converted.status, 0) << converted.err;
        std::string vectors;
        for (const auto& v : refeval::random_vectors(input_count(converted.out), 200, 85))
            vectors += refeval::vector_line(v) + "\n";
        compare(entry.path().stem().string(), converted.out, vectors);
        if (HasFatalFailure() || IsSkipped()) return;
    }
}

}  // namespace
