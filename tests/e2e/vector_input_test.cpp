// What every simulator does with imperfect vector text: CR LF line ends
// read as LF; short lines, characters that are not hex digits and values
// wider than their input keep today's output and are reported on standard
// error once per kind; arguments it does not take are refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/run.h"

namespace {

namespace fs = std::filesystem;

// A full adder (and its sum gated by k); the second form also stores the sum in a flip-flop, which
// takes the fast functional simulator off its 64-vector path.
const char* const kAdder =
    "t: circuit\n inputs a, b, cin, k\n outputs s, co, e\n"
    "x1: xor (a,b),p\nx2: xor (p,cin),s\na1: and (a,b),g\na2: and (p,cin),h\no1: or (g,h),co\na3: and (s,k),e\n"
    " fault x1, o1, sa0\n fault a2, i1, sa1\n endcircuit\n";
const char* const kStored =
    "t: circuit\n inputs a, b, cin, k\n outputs s, co, q\n"
    "x1: xor (a,b),p\nx2: xor (p,cin),s\na1: and (a,b),g\na2: and (p,cin),h\no1: or (g,h),co\n"
    "f1: dff (s,k),q\n fault x1, o1, sa0\n fault f1, o1, sa1\n endcircuit\n";

struct Mode {
    const char* compiler;
    const char* option;  // "" for the default simulator
    const char* circuit;
    const char* label;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.label; }

const Mode kModes[] = {
    {CKTFUNC_PATH, "", kAdder, "func"},
    {CKTFUNC_PATH, "-O", kAdder, "func_fast_batch"},
    {CKTFUNC_PATH, "-O", kStored, "func_fast"},
    {CKTFUNC_PATH, "-F", kAdder, "func_faults"},
    {CKTFUNC_PATH, "-F", kStored, "func_faults_stored"},
    {CKTEVENT_PATH, "", kStored, "event"},
    {CKTEVENT_PATH, "-O", kAdder, "event_fast"},
    {CKTEVENT_PATH, "-O", kStored, "event_fast_stored"},
};

bool is_fault_simulator(const Mode& m) { return std::string(m.option) == "-F"; }

class VectorInput : public testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        write_file(dir_ + "/t.ckt", GetParam().circuit);
        std::vector<std::string> argv{GetParam().compiler};
        if (*GetParam().option) argv.push_back(GetParam().option);
        argv.push_back("t.ckt");
        RunResult made = run_program(argv, "", dir_);
        ASSERT_EQ(made.status, 0) << made.err;
        ASSERT_TRUE(fs::exists(sim_)) << made.err;
    }

    RunResult run(const std::string& vectors, const std::vector<std::string>& args = {})
    {
        std::vector<std::string> argv{sim_};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_program(argv, vectors, dir_);
    }

    TempDir tmp_;
    const std::string dir_ = tmp_.path();
    const std::string sim_ = dir_ + "/t";
};

std::string with_crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST_P(VectorInput, CrLfLineEndsReadAsLf)
{
    const std::string vectors = "* head\n1 1 0 1\n\n0 1 1 0\n1,1,1,1\n1 1\n0 0 0 1\n1 0 1 0\n";
    RunResult lf = run(vectors);
    RunResult crlf = run(with_crlf(vectors));
    EXPECT_EQ(crlf.status, 0);
    EXPECT_EQ(crlf.out, lf.out);
    EXPECT_EQ(crlf.err, lf.err);
}

// Each kind once, with its count and first vector; the output is that of
// the same vectors written out in full (the third kind's reading differs
// between the programs, so only its warning is compared).
TEST_P(VectorInput, EachKindOfMistakeWarnsOnceAtTheEnd)
{
    const std::string flawed = "* c\n1 1 0 1\n1 1\n1 x 1 1\n0 1 1 0\n0\n1 1 z0 0\n";
    const std::string meant = "* c\n1 1 0 1\n1 1 0 0\n1 0 1 1\n0 1 1 0\n0 0 0 0\n1 1 0 0\n";
    RunResult got = run(flawed);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, run(meant).out);
    EXPECT_EQ(got.err,
              "t: warning: fewer fields than the inputs (missing ones read as 0): 2 vector lines, the first is "
              "vector 1 (counting from 0)\n"
              "t: warning: a character that is not a hexadecimal digit (read as the digit 0): 2 vector lines, the "
              "first is vector 2 (counting from 0)\n");

    got = run("0 0 0 0\n1 0 3 0\n1 0 1 0\n");
    EXPECT_EQ(got.err, "t: warning: a value wider than its input (its high bits dropped): 1 vector line, the first "
                       "is vector 1 (counting from 0)\n");
    // Separators of every form, and fields beyond the inputs, are no mistake.
    EXPECT_EQ(run("1 0 1 0\n1 0 1 0 ff\n1 ,0 1 1\n1,0,1,1\n1\t0 , 1 1 \n0 0 0 00001\n").err, "");
    got = run("1 ,0 ,1\n1 1 ,,1\n");
    EXPECT_EQ(got.err, "t: warning: fewer fields than the inputs (missing ones read as 0): 1 vector line, the first "
                       "is vector 0 (counting from 0)\n");
}

TEST_P(VectorInput, ArgumentsItDoesNotTakeAreRefused)
{
    // The -O simulators take --threads N as well.
    const bool fast = std::string(GetParam().option) == "-O";
    const std::string usage = is_fault_simulator(GetParam()) ? "usage: t [--slice K/N] [--threads N] < VECTORS\n"
                              : fast                         ? "usage: t [--vcd FILE] [--threads N] < VECTORS\n"
                                                             : "usage: t [--vcd FILE] < VECTORS\n";
    const std::vector<std::string> wrong[] = {{"--sliec", "1/4"}, {"-x"}, {"vectors.txt"}};
    for (const auto& args : wrong) {
        RunResult r = run("1 1 0 1\n", args);
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, "t: unknown argument '" + args[0] + "'\n" + usage) << args[0];
    }
    if (is_fault_simulator(GetParam())) return;
    RunResult r = run("1 1 0 1\n", {"--slice", "1/4"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "t: --slice is an option of fault simulators (cktfunc -F)\n" + usage);
}

INSTANTIATE_TEST_SUITE_P(Simulators, VectorInput, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode>& info) { return std::string(info.param.label); });

}  // namespace
