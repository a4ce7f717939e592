// cktfunc's generated simulators build under current C compilers: clang-16
// with its defaults and gcc with the K&R forms made errors. Each fixture is
// compiled by cktfunc as a user runs it, then its C file again with each
// compiler; every simulator must print what the default build printed.
// Also: vector lines of any length, and large networks split into several
// functions that keep the order of evaluation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "support/ccompilers.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

// `inputs` random 32-bit hexadecimal fields per line; the simulator masks
// each to its input's width.
std::string random_vectors(int inputs, int lines, unsigned seed)
{
    // The standard fixes the sequence mt19937 gives for a seed, so the same arguments produce the
    // same text on each run and a failing vector can be reproduced.
    std::mt19937 rng(seed);
    std::string text = "* random vectors\n";
    for (int l = 0; l < lines; ++l) {
        // An `inputs` of zero leaves the line empty. Otherwise the separator goes before each
        // field but the first, so no line ends in a blank.
        for (int i = 0; i < inputs; ++i) {
            char field[16];
            // The longest field is a space, eight hexadecimal digits and the terminator, 10 of the
            // 16 bytes. The cast is needed because rng() may return a type wider than the unsigned
            // int that %x reads.
            std::snprintf(field, sizeof field, "%s%x", i == 0 ? "" : " ", static_cast<unsigned>(rng()));
            text += field;
        }
        text += "\n";
    }
    return text;
}

// The defaults let an ordinary entry stop after `inputs`. `prep` takes precedence over `faults`:
// mode_cases gives a prep fixture the -n build and nothing else.
struct Fixture {
    const char* name;
    std::string description;
    int inputs;          // fields per vector line
    bool prep = false;   // compiled with -n (stimulus section, run-time library)
    bool faults = false; // one-bit gates and flip-flops only: also built with -F
};

// State machine, ROM, PLA, every block, gate and flip-flop type and a
// stimulus section: every kind of text cktfunc writes.
std::vector<Fixture> fixtures()
{
    // The name serves as file name and as part of the test name, so it must be unique and hold
    // only letters, digits and underscores. The number must match the inputs of the circuit that
    // is simulated: machine gives 5 for clk, go, p, q, go2 of its top circuit, not 4 as in sm.
    return {
        {"adder", read_file(SOURCE_DIR "/examples/adder.ckt"), 3},
        {"machine",
         "sm: circuit clock=clk\n inputs clk, go, p, q\n outputs x, y.L, z, current_state\n"
         " wire current_state, width=2\n"
         "sA: asm_state A, T1, o=x\nt1: asm_test T1, (B, K), c=go\nk1: asm_cond K, A, o=z\n"
         "sB: asm_state B, T2, o=y.L\nt2: asm_test T2, (A, C, B, K2), c=(p, q)\nk2: asm_cond K2, B, o=z\n"
         "sC: asm_state C, A, o=(x, y.L)\n endcircuit\n"
         "top: circuit\n inputs clk, go, p, q, go2\n outputs x1, y1.L, z1, s1, x2, y2.L, z2, s2\n"
         " wire s1, width=2\n wire s2, width=2\n"
         "m1: sm (clk, go, p, q), (x1, y1.L, z1, s1)\nm2: sm (clk, go2, p, q), (x2, y2.L, z2, s2)\n endcircuit\n",
         5},
        {"memories",
         "rom: circuit\n inputs a\n outputs d\n wire a, width=4\n wire d, width=8\n"
         " romword 3c\n romword 1\n romword ff\n romword 80\n romword 7e\n endcircuit\n"
         "rom2: circuit\n inputs a\n outputs d, e\n wire a, width=2\n wire d, width=12\n wire e, width=4\n"
         " romword abc, 1\n romword 123, F\n romword 0, 0\n endcircuit\n"
         "pla: circuit\n inputs a, b\n outputs y, z\n"
         " wire a, width=4\n wire b, width=4\n wire y, width=8\n wire z, width=4\n"
         " plaword 1x01, 0011, 93, 1\n plaword xxxx, 1111, 01, 2\n plaword 0xxx, x-x-, 40, 4\n endcircuit\n"
         "top: circuit\n inputs a, b, c\n outputs d1, d2, e2, y, z\n"
         " wire a, width=4\n wire b, width=2\n wire c, width=4\n"
         " wire d1, width=8\n wire d2, width=12\n wire e2, width=4\n wire y, width=8\n wire z, width=4\n"
         "r1: rom a, d1\nr2: rom2 b, (d2, e2)\np: pla (a, c), (y, z)\n endcircuit\n",
         3},
        {"arithmetic",
         "ar: circuit\n inputs a, b, ci, c, n, d\n outputs s, co, z, zco, zf.l, zao, q, qn, m\n"
         " wire a, width=8\n wire b, width=8\n wire s, width=8\n wire c, width=3\n wire z, width=8\n"
         " wire n, width=16\n wire d, width=8\n wire q, width=8\n wire qn, width=8\n wire m, width=16\n"
         " adder (a,b,ci),(s,co),carry=(in,out)\n"
         " alu (a,b,c),(z,zco,zf.l,zao),control=3,status=(carryout,all_zero,all_ones),"
         "function=(6,b_minus_a,0,add,1,subtract,2,and,3,or,4,xor,5,not_a)\n"
         " multiplier (a,b),m\n divider (n,d),q\n not q,qn\n endcircuit\n",
         6},
        {"select",
         "mux: circuit\n inputs d0, d1, d2, d3, s1, s0, dw, s3, w0, w1, t, dd.l, a, b\n"
         " outputs m, mb, y, q0, q1, q2, q3, lt, eq, gt\n"
         " wire dw, width=8\n wire s3, width=3\n wire w0, width=4\n wire w1, width=4\n wire y, width=4\n"
         " wire a, width=6\n wire b, width=6\n"
         " mux (d0,d1,d2,d3,s1,s0),m\n mux (dw,s3),mb\n mux (w0,w1,t),y\n"
         " demux (dd.l,s1,s0),(q0,q1,q2,q3)\n comparator (a,b),(lt,eq,gt)\n endcircuit\n",
         14},
        {"storage",
         "top: circuit\n inputs d, L, c, s, l, r, sr, sl, k, e, u, dn, x, a, w\n"
         " outputs q, z, n, p, pn, fr, fq, fqn, rq\n"
         " wire d, width=8\n wire q, width=8\n wire e, width=4\n wire p, width=4\n wire fr, width=3\n"
         " wire a, width=8\n wire rq, width=8\n"
         "m: mem (a,d,w),rq\n"
         " register (d,L,c,s,l,r,sr,sl,k),(q,z,n),control=(clear,set,left,right),serial=(right,left),"
         "status=(all_zero,all_ones)\n"
         " counter (e,L,u,dn,k),(p,pn),control=(load,count_up,count_down),type=decade,status=all_ones\n"
         " counter k,fr,width=3\n dff (x,k),(fq,fqn)\n endcircuit\n"
         "mem: circuit\n inputs a, d, w\n outputs q\n wire a, width=8\n wire d, width=8\n wire q, width=8\n"
         " ram (a,d,w),q\n endcircuit\n",
         15},
        {"coders",
         "top: circuit\n inputs s1, s0, c, i0, i1, i2, i3, w, n\n outputs y0, y1, y2, y3, dw, e1, e0, r, l\n"
         " wire c, width=3\n wire dw, width=8\n wire w, width=8\n wire n, width=3\n wire r, width=8\n"
         " wire l, width=8\n"
         " decoder (s1,s0),(y0,y1,y2,y3)\n decoder c,dw\n encoder (i0,i1,i2,i3),(e1,e0)\n"
         " shifter (w,n),r,control=(right,rotate)\n shifter (w,n),l,control=left\n endcircuit\n",
         9},
        {"gates",
         "top: circuit\n inputs a, b, c, d, e, k, j, s, r\n"
         " outputs o1, o2, o3, o4, o5, o6, q1, q2, q3, q4, q5, q6, q7, q8, q9, q10, q11, q12, q13, q14, q15, q16\n"
         " aoi22 (a,b,c,d),o1\n oai21 (a,b,c),o2\n bufi a,o3\n tgate (a,e,b),o4\n buf a,o5\n tbufi (b,e,c),o6\n"
         " dff (a,k),q1\n dff1 (a,k,j),q2\n dff2 (a,k,j,s),q3\n dff3 (a,k,j,s),q4\n dff4 (a,k,j,s,r),q5\n"
         " rsff (s,r),q6\n jkff (j,a,k),q7\n jkff1 (j,a,k,s),q8\n jkff2 (j,a,k,s,r),q9\n jkff3 (j,a,k,s,r),q10\n"
         " jkff4 (j,a,k,c,s,r),q11\n tff (a,k),q12\n tff1 (a,k,j),q13\n tff2 (a,k,j,s),q14\n tff3 (a,k,j,s),q15\n"
         " tff4 (a,k,j,s,r),q16\n endcircuit\n",
         9},
        // an address wider than 12 bits: the RAM is allocated in pages
        {"paged",
         "top: circuit\n inputs a, d, w\n outputs q\n wire a, width=16\n wire d, width=8\n wire q, width=8\n"
         "m: mem (a,d,w),q\n endcircuit\n"
         "mem: circuit\n inputs a, d, w\n outputs q\n wire a, width=16\n wire d, width=8\n wire q, width=8\n"
         " ram (a,d,w),q\n endcircuit\n",
         3},
        {"faulted",
         "top: circuit\n inputs a, b, c, k\n outputs y, z, q\n"
         "g1: nand (a,b),n1\ng2: nor (n1,c),y\ng3: xor (a,c),z\nf1: dff (y,k),q\n"
         " fault g1, o1, sa0\n fault g1, i2, sa1\n fault g2, o1, sa1\n fault g3, i1, sa0\n fault f1, o1, sa1\n"
         " endcircuit\n",
         4, false, true},
        {"stimulus",
         "top: circuit\n inputs a, b\n outputs s, c\n xor (a,b),s\n and (a,b),c\n endcircuit\n"
         "stimulus\n set a 1 b 1\n step\n print s c\n set b 0\n step 2\n print s, c\n show c\n echo done\n"
         "endstimulus\n",
         0, true},
    };
}

// Environment and build steps shared by the two parameterised suites below. SetUp must come before
// any build, because the programs started later inherit the variables it sets. check then goes
// from cktfunc's own build, whose output becomes the expected result, to the rebuilds of the same
// C text.
class FuncModernC : public testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string because the pointer from getenv may no longer be valid after the
        // setenv on the next line.
        saved_path_ = std::getenv("PATH");
        // The tools directory goes in front, so a program looked up by name is found there before
        // one of the same name elsewhere on the path.
        setenv("PATH", (std::string(TOOLS_DIR) + ":" + saved_path_).c_str(), 1);
        setenv("TEMPDIR", dir_.c_str(), 1);
        // Values set in the shell that started the tests would otherwise reach the child programs
        // and could make results differ from one machine to another.
        unsetenv("LIBDRIVER");
        unsetenv("CC");
    }
    void TearDown() override
    {
        // Without this, each further test in the same process would put one more copy of the tools
        // directory in front of the path.
        setenv("PATH", saved_path_.c_str(), 1);
        unsetenv("TEMPDIR");
    }

    // cktfunc's own build of `description` with the option `mode` ("-n",
    // "-O", "-F" or none) run on `vectors`; the C file's text in `c_text`.
    RunResult default_build(const std::string& name, const std::string& description, const std::string& vectors,
                            const std::string& mode, std::string& c_text)
    {
        write_file(dir_ + "/" + name + ".ckt", description);
        std::vector<std::string> argv{CKTFUNC_PATH};
        // No mode means no argument at all; pushing the empty string would hand cktfunc an extra,
        // empty argument.
        if (!mode.empty()) argv.push_back(mode);
        argv.push_back(name + ".ckt");
        RunResult made = run_program(argv, "", dir_);
        // An ASSERT cannot stand here, since it returns without a value and this method returns a
        // RunResult. The failure is recorded, the method goes on, and check looks at it
        // afterwards.
        EXPECT_EQ(made.status, 0) << made.err;
        c_text = read_file(dir_ + "/" + name + ".c");
        // The program is looked for separately from the exit status, so a build that reports
        // success but leaves no program also fails, with the messages of the build in the report.
        if (!fs::exists(dir_ + "/" + name)) {
            ADD_FAILURE() << name << " was not built: " << made.err;
            return {};
        }
        return run_program({dir_ + "/" + name}, vectors, dir_);
    }

    // Compares the default build with the rebuilds of its C file. The vectors are passed to both,
    // so a difference in output comes from the compilation and not from the input.
    void check(const std::string& name, const std::string& description, const std::string& vectors,
               const std::string& mode)
    {
        const bool prep = mode == "-n";
        std::string c_text;
        RunResult expected = default_build(name, description, vectors, mode, c_text);
        // Stops on any failure recorded so far, including the EXPECT ones in default_build.
        // Otherwise the rebuilds could be compared with the empty result of a program that was
        // never built.
        if (HasFailure()) return;
        std::vector<std::string> libraries;
        // Only a C file made with -n needs the run-time library's source beside it; for the other
        // modes the list stays empty.
        if (prep) libraries.push_back(runtime_library_source());
        expect_builds_alike(name, c_text, vectors, expected, modern_compilers(true), libraries);
    }

    // Must stay declared before dir_, which is initialised from it: members are initialised in
    // order of declaration.
    TempDir tmp_;
    const std::string dir_ = tmp_.path();
    std::string saved_path_;
};

// A fixture in one mode: "-n" for a stimulus section, else the default
// build, "-O" and, where the fixture allows it, "-F".
struct ModeCase {
    // Held by value, because the vector that fixtures() returns is gone once mode_cases ends.
    Fixture fixture;
    std::string mode;
};

// googletest finds this by the argument's type, so it must stay in the namespace of ModeCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.fixture.name << " " << c.mode; }

// Nine plain fixtures give two cases each, faulted gives three and stimulus one, 22 in all.
std::vector<ModeCase> mode_cases()
{
    std::vector<ModeCase> cases;
    for (const Fixture& f : fixtures()) {
        if (f.prep) {
            cases.push_back({f, "-n"});
            continue;
        }
        cases.push_back({f, ""});
        cases.push_back({f, "-O"});
        if (f.faults) cases.push_back({f, "-F"});
    }
    return cases;
}

// The parameter interface is added here and not in FuncModernC, so the same base can also serve
// the suite whose parameter is a circuit name.
class FuncModernFixture : public FuncModernC, public testing::WithParamInterface<ModeCase> {};

TEST_P(FuncModernFixture, BuildsAlikeUnderEveryCompiler)
{
    const Fixture& f = GetParam().fixture;
    // Seeding with the input count gives all modes of a fixture the same vectors. A prep fixture
    // gets no input, as its stimulus section sets the values.
    std::string vectors = f.prep ? "" : random_vectors(f.inputs, 40, f.inputs);
    // The fields follow the inputs a, b, ci, c, n, d, so the last one makes the divisor d zero.
    // Random fields would do so only when their low byte is 0, one line in 256 on average, which
    // 40 lines cannot be relied on to contain.
    if (std::string(f.name) == "arithmetic") vectors += "1 2 0 3 1234 0\n";  // division by zero
    check(f.name, f.description, vectors, GetParam().mode);
}

// mode_cases runs while the tests are being registered, before any SetUp, so fixtures() cannot
// depend on the test's directory or environment.
INSTANTIATE_TEST_SUITE_P(Kinds, FuncModernFixture, testing::ValuesIn(mode_cases()),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             const std::string& mode = info.param.mode;
                             // Test names may not contain a dash, so "-O" on adder becomes
                             // adder_O. The test for an empty mode is also needed because
                             // substr(1) throws on an empty string.
                             return std::string(info.param.fixture.name) + (mode.empty() ? "" : "_" + mode.substr(1));
                         });

// The ISCAS-85 circuits, converted by bench2ckt.
class FuncModernIscas : public FuncModernC, public testing::WithParamInterface<const char*> {};

TEST_P(FuncModernIscas, BuildsAlikeUnderEveryCompiler)
{
    const std::string bench = std::string(ISCAS_DIR) + "/" + GetParam() + ".bench";
    ASSERT_TRUE(fs::exists(bench)) << bench;
    RunResult converted = run_program({std::string(TOOLS_DIR) + "/bench2ckt", bench}, "", dir_);
    ASSERT_EQ(converted.status, 0) << converted.err;
    std::size_t inputs = 0;
    // Counts the commas from the first "inputs" to the end of that line. The npos test comes first
    // so that a text without the word is never indexed.
    for (std::size_t at = converted.out.find("inputs"); at != std::string::npos && converted.out[at] != '\n'; ++at)
        inputs += converted.out[at] == ',';
    // One more field than commas: the five inputs of c17 are separated by four. These circuits are
    // checked in the default mode only.
    check(GetParam(), converted.out, random_vectors(static_cast<int>(inputs) + 1, 20, 85), "");
}

// With no name function given, the tests are numbered by position, c17 as 0 and c7552 as 10, so
// inserting a circuit renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Iscas85, FuncModernIscas,
                         testing::Values("c17", "c432", "c499", "c880", "c1355", "c1908", "c2670", "c3540", "c5315",
                                         "c6288", "c7552"));

}  // namespace
