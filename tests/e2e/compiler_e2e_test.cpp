// The programs as a user runs them: files, messages and exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/run.h"

namespace {

namespace fs = std::filesystem;

const char* const kInverter =
    "inv: circuit\n"
    " inputs a\n"
    " outputs y\n"
    " not a,y\n"
    " endcircuit\n";

struct ProgramCase {
    const char* path;
};

// GoogleTest finds this overload by argument-dependent lookup, so failure messages show the
// program path and not the raw bytes of the struct.
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.path; }

class CompilerE2E : public testing::TestWithParam<ProgramCase> {
protected:
    // Must stay declared before dir_, because members are initialised in declaration order and
    // dir_ takes its value from tmp_.
    TempDir tmp_;
    const std::string dir_ = tmp_.path();
};

TEST_P(CompilerE2E, MissingInputFileIsReported)
{
    RunResult r = run_program({GetParam().path, "-t", "nofile.ckt"}, "", dir_);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.err, "Can't open input file nofile.ckt\n");
    EXPECT_FALSE(fs::exists(dir_ + "/nofile.c"));
}

TEST_P(CompilerE2E, SyntaxErrorStopsBeforeAnyCode)
{
    write_file(dir_ + "/bad.ckt", "bad: circuit\nnot a,y\n endcircuit\n");
    RunResult r = run_program({GetParam().path, "bad.ckt"}, "", dir_);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.err, "Error on line 2, syntax error\nSpecification error\n");
}

TEST_P(CompilerE2E, StandardInputWritesCToStandardOutputAndCompilesNothing)
{
    RunResult r = run_program({GetParam().path}, kInverter, dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // An empty directory shows that neither a C file nor a program was left behind.
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_P(CompilerE2E, FailedCompilationIsReported)
{
    write_file(dir_ + "/inv.ckt", kInverter);
    // Set in this process for the compiler to inherit, and unset right after the run so that later
    // tests do not see it.
    setenv("LIBDRIVER", "/nonexistent/library.a", 1);
    RunResult r = run_program({GetParam().path, "inv.ckt"}, "", dir_);
    unsetenv("LIBDRIVER");
    EXPECT_EQ(r.status, 100);
    EXPECT_TRUE(r.err.ends_with("C compilation failed\n")) << r.err;
    // The C file is written before the compilation that fails, so it stays while the program is
    // absent.
    EXPECT_TRUE(fs::exists(dir_ + "/inv.c"));
    EXPECT_FALSE(fs::exists(dir_ + "/inv"));
}

TEST_P(CompilerE2E, FileNamesFollowTheBaseNameAndMayHoldShellCharacters)
{
    fs::create_directories(dir_ + "/old.dir");
    // The dot in old.dir would mislead a cut at the first dot, and an unquoted space or semicolon
    // would split a shell command.
    write_file(dir_ + "/old.dir/a b;x.ckt", kInverter);
    RunResult r = run_program({GetParam().path, "-t", "old.dir/a b;x.ckt"}, "", dir_);
    EXPECT_TRUE(fs::exists(dir_ + "/old.dir/a b;x.c")) << r.err;
    EXPECT_TRUE(fs::exists(dir_ + "/old.dir/a b;x.lis"));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, CompilerE2E,
                         testing::Values(ProgramCase{CKTFUNC_PATH}, ProgramCase{CKTEVENT_PATH}),
                         [](const testing::TestParamInfo<ProgramCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the path itself cannot serve.
                             return std::string(info.param.path).find("cktfunc") != std::string::npos
                                        ? "cktfunc"
                                        : "cktevent";
                         });

}  // namespace
