// A fixture for end-to-end runs of cktfunc: a description file in a
// private directory, compiled to a simulator that runs on input vectors.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run.h"

class FuncE2E : public testing::Test {
protected:
    void SetUp() override { dir_ = make_temp_dir(); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Compiles `description` as sim.ckt and runs ./sim on `vectors`.
    RunResult simulate(const std::string& description, const std::string& vectors,
                       const std::vector<std::string>& options = {})
    {
        write_file(dir_ + "/sim.ckt", description);
        std::vector<std::string> argv{CKTFUNC_PATH};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("sim.ckt");
        RunResult made = run_program(argv, "", dir_);
        EXPECT_EQ(made.status, 0) << made.err;
        EXPECT_TRUE(std::filesystem::exists(dir_ + "/sim")) << made.err;
        return run_program({dir_ + "/sim"}, vectors, dir_);
    }

    std::string dir_;
};

// `v` in lower-case hexadecimal, at least `digits` digits.
inline std::string hex(unsigned v, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*x", digits, v);
    return buf;
}
