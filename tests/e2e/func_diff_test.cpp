// cktfunc and cktevent simulators must print the same output for every
// circuit both can simulate: ISCAS-85 circuits converted by bench2ckt,
// seeded random gate networks and seeded random sequential networks.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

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

    // Runs both simulators on the vectors and compares what they print
    // (and, when asked, what they write on standard error).
    void compare(const std::string& name, const std::string& description, const std::string& vectors,
                 bool with_messages = false)
    {
        std::string func = build(CKTFUNC_PATH, name, description);
        ASSERT_FALSE(func.empty()) << "cktfunc could not build " << name;
        std::string event = build(CKTEVENT_PATH, name, description);
        ASSERT_FALSE(event.empty()) << "cktevent could not build " << name;
        RunResult f = run_program({func}, vectors, dir_);
        RunResult e = run_program({event}, vectors, dir_);
        EXPECT_FALSE(f.out.empty()) << name;
        EXPECT_EQ(f.out, e.out) << name;
        if (with_messages) EXPECT_EQ(f.err, e.err) << name;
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
        if (HasFatalFailure()) return;
    }
}

// Vectors in which each input changes with probability 1/`rarity`.
std::string slow_vectors(int inputs, int count, int rarity, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<int> v(inputs);
    std::string text;
    for (int i = 0; i < count; ++i) {
        for (int& x : v)
            if (rng() % rarity == 0) x ^= 1;
        text += refeval::vector_line(v) + "\n";
    }
    return text;
}

// Flip-flops of every type in loops, feeding each other and the outputs;
// run-time messages (bad clocks, RS inputs both set) must match too.
TEST_F(FuncDiff, RandomSequentialNetworks)
{
    struct {
        unsigned seed;
        int inputs, gates, flipflops;
        int rarity;  // 2: random vectors; larger: fewer inputs change
    } cases[] = {
        {21, 6, 40, 12, 2}, {22, 8, 120, 30, 2}, {23, 8, 120, 30, 8}, {24, 4, 30, 20, 3},
        {25, 10, 200, 60, 2}, {26, 10, 200, 60, 16}, {27, 3, 10, 16, 2}, {28, 12, 300, 100, 4},
    };
    for (const auto& c : cases) {
        std::string name = "seq" + std::to_string(c.seed);
        compare(name, random_sequential_network(c.seed, c.inputs, c.gates, c.flipflops),
                slow_vectors(c.inputs, 150, c.rarity, c.seed), true);
        if (HasFatalFailure()) return;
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
