// The command line of every installed program: --help, --version, refused
// options; the compilers' --output and their handling of a C file that
// cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/run.h"

namespace {

namespace fs = std::filesystem;

const char* const kInverter = "inv: circuit\n inputs a\n outputs y\n not a,y\n endcircuit\n";

struct Installed {
    const char* name;
    std::string path;
    const char* an_option;  // a line of its --help
};

void PrintTo(const Installed& p, std::ostream* os) { *os << p.name; }

std::vector<Installed> installed_programs()
{
    const std::string tools = TOOLS_DIR;
    return {
        {"cktfunc", CKTFUNC_PATH, "-F "},
        {"cktevent", CKTEVENT_PATH, "-q "},
        {"mexpand", tools + "/mexpand", "-m MACRODIR"},
        {"arrayprep", tools + "/arrayprep", "--version"},
        {"tableprep", tools + "/tableprep", "--version"},
        {"driver", tools + "/driver", "--help"},
        {"bench2ckt", tools + "/bench2ckt", "--help"},
        {"bench2v", tools + "/bench2v", "--icarus"},
        {"blif2ckt", tools + "/blif2ckt", "--module NAME"},
    };
}

class EveryProgram : public testing::TestWithParam<Installed> {};

TEST_P(EveryProgram, HelpPrintsUsageAndOptionsOneALine)
{
    const Installed& p = GetParam();
    RunResult r = run_program({p.path, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind(std::string("usage: ") + p.name + " ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(std::string("\n  ") + p.an_option), std::string::npos) << r.out;
}

TEST_P(EveryProgram, VersionNamesProgramAndPackage)
{
    RunResult r = run_program({GetParam().path, "--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string(GetParam().name) + " (cktcompiler) 1.0.0\n");
}

TEST_P(EveryProgram, UnknownLongOptionIsRefusedWithTheUsageLine)
{
    const Installed& p = GetParam();
    RunResult r = run_program({p.path, "--sliec", "1/4"}, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(std::string(p.name) + ": unknown option '--sliec'\nusage: " + p.name + " ", 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Installed, EveryProgram, testing::ValuesIn(installed_programs()),
                         [](const testing::TestParamInfo<Installed>& info) { return std::string(info.param.name); });

class Compilers : public testing::TestWithParam<const char*> {
protected:
    TempDir tmp_;
    const std::string dir_ = tmp_.path();

    std::vector<std::string> folder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(Compilers, FolderThatRefusesTheCFileStopsTheRunAtOnce)
{
    write_file(dir_ + "/inv.ckt", kInverter);
    RunResult r = run_program({GetParam(), "--output", "nodir/inv", "inv.ckt"}, "", dir_);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "cannot create nodir/inv.c: No such file or directory\n");

    if (geteuid() == 0) return;  // the superuser writes into any folder
    fs::create_directory(dir_ + "/locked");
    write_file(dir_ + "/locked/inv.ckt", kInverter);
    chmod((dir_ + "/locked").c_str(), 0555);
    r = run_program({GetParam(), "locked/inv.ckt"}, "", dir_);
    chmod((dir_ + "/locked").c_str(), 0755);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "cannot create locked/inv.c: Permission denied\n");
}

// A description error, or a stop in the back end, leaves neither the C file
// nor the temporary it was written under.
TEST_P(Compilers, FailedRunLeavesNoCFile)
{
    write_file(dir_ + "/bad.ckt", "bad: circuit\n inputs a\n outputs y\n and (a,q),y\n endcircuit\n");
    RunResult r = run_program({GetParam(), "bad.ckt"}, "", dir_);
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(folder(), std::vector<std::string>{"bad.ckt"});
}

TEST_P(Compilers, OutputNamesTheCFileAndTheSimulator)
{
    write_file(dir_ + "/inv.ckt", kInverter);
    RunResult plain = run_program({GetParam(), "inv.ckt"}, "", dir_);
    RunResult fast = run_program({GetParam(), "-O", "--output=inv_fast", "inv.ckt"}, "", dir_);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(fast.status, 0) << fast.err;
    EXPECT_EQ(folder(), (std::vector<std::string>{"inv", "inv.c", "inv.ckt", "inv_fast", "inv_fast.c"}));
    EXPECT_EQ(run_program({dir_ + "/inv_fast"}, "0\n1\n").out, run_program({dir_ + "/inv"}, "0\n1\n").out);
}

// A word of one '-' keeps its letter meaning: unknown letters are ignored,
// and a missing name after --output is refused.
TEST_P(Compilers, LetterWordsKeepTheirMeaning)
{
    write_file(dir_ + "/inv.ckt", kInverter);
    RunResult r = run_program({GetParam(), "-xyz", "inv.ckt"}, "", dir_);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    r = run_program({GetParam(), "--output"}, "", dir_);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--output needs a name"), std::string::npos) << r.err;
}

// At a terminal without a file name the compilers say where they read;
// `script` gives them one. From a pipe they stay silent (checked elsewhere).
TEST_P(Compilers, TerminalWithoutFileNameGetsANote)
{
    if (run_program({"script", "--version"}).status != 0) GTEST_SKIP() << "no script command";
    RunResult r = run_program({"script", "-qec", GetParam(), "/dev/null"}, "", dir_);
    const std::string name = fs::path(GetParam()).filename().string();
    EXPECT_NE(r.out.find(name + ": reading the description from standard input"), std::string::npos) << r.out;
}

// A large description makes the compiler start itself again with huge
// pages for its heap. The C file is the same as without the restart, and
// the C compiler it starts sees the environment the compiler was given.
TEST_P(Compilers, LargeDescriptionRestartsWithTheSameResultAndEnvironment)
{
    std::string text = "inv: circuit\n inputs a\n outputs y\n";
    const std::string padding = " comment " + std::string(90, 'x') + "\n";
    while (text.size() < (std::size_t{17} << 20)) text += padding;
    text += " not a,y\n endcircuit\n";
    write_file(dir_ + "/big.ckt", text);
    // The stand-in C compiler keeps its own environment and its parent's
    // environment as the parent was started.
    write_file(dir_ + "/cc.sh", "env > child.env\ntr '\\000' '\\n' < /proc/$PPID/environ > parent.env\n");
    const std::string given = "glibc.malloc.trim_threshold=131072";
    setenv("CC", ("/bin/sh " + dir_ + "/cc.sh").c_str(), 1);
    setenv("GLIBC_TUNABLES", given.c_str(), 1);
    RunResult restarted = run_program({GetParam(), "big.ckt"}, "", dir_);
    const std::string restarted_c = read_file(dir_ + "/big.c");
    const std::string child = read_file(dir_ + "/child.env"), parent = read_file(dir_ + "/parent.env");
    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=0", 1);  // chosen by the user: no restart
    RunResult plain = run_program({GetParam(), "big.ckt"}, "", dir_);
    const std::string plain_parent = read_file(dir_ + "/parent.env");
    unsetenv("CC");
    unsetenv("GLIBC_TUNABLES");

    EXPECT_EQ(restarted.status, 0) << restarted.err;
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(restarted.out, plain.out);
    EXPECT_EQ(restarted.err, plain.err);
    EXPECT_EQ(restarted_c, read_file(dir_ + "/big.c"));
    EXPECT_GT(restarted_c.size(), 1000u);
    // (glibc cuts the tunables apart in the environment it was started with)
    EXPECT_NE(parent.find("glibc.malloc.hugetlb=1"), std::string::npos) << parent;
    EXPECT_NE(child.find("GLIBC_TUNABLES=" + given + "\n"), std::string::npos) << child;
    EXPECT_EQ(child.find("hugetlb"), std::string::npos) << child;
    EXPECT_EQ(child.find("CKT_FORMER_TUNABLES"), std::string::npos) << child;
    EXPECT_EQ(plain_parent.find("glibc.malloc.hugetlb=1"), std::string::npos) << plain_parent;
}

INSTANTIATE_TEST_SUITE_P(Both, Compilers, testing::Values(CKTFUNC_PATH, CKTEVENT_PATH),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return fs::path(info.param).filename().string();
                         });

// cktevent -q keeps the C file it stops after.
TEST(CommandLine, ProfileStopKeepsTheThreadedCode)
{
    TempDir tmp;
    write_file(tmp.path() + "/inv.ckt", kInverter);
    RunResult r = run_program({CKTEVENT_PATH, "-q", "inv.ckt"}, "", tmp.path());
    EXPECT_EQ(r.status, 100);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::exists(tmp.path() + "/inv.c"));
}

}  // namespace
