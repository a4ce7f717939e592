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
    std::mt19937 rng(seed);
    std::string text = "* random vectors\n";
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < inputs; ++i) {
            char field[16];
            std::snprintf(field, sizeof field, "%s%x", i == 0 ? "" : " ", static_cast<unsigned>(rng()));
            text += field;
        }
        text += "\n";
    }
    return text;
}

struct Fixture {
    const char* name;
    std::string description;
    int inputs;         // fields per vector line
    bool prep = false;  // compiled with -n (stimulus section, run-time library)
};

// State machine, ROM, PLA, blocks, flip-flops and a stimulus section: every
// kind of text cktfunc writes.
std::vector<Fixture> fixtures()
{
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
        {"stimulus",
         "top: circuit\n inputs a, b\n outputs s, c\n xor (a,b),s\n and (a,b),c\n endcircuit\n"
         "stimulus\n set a 1 b 1\n step\n print s c\n set b 0\n step 2\n print s, c\n show c\n echo done\n"
         "endstimulus\n",
         0, true},
    };
}

class FuncModernC : public testing::Test {
protected:
    void SetUp() override
    {
        saved_path_ = std::getenv("PATH");
        setenv("PATH", (std::string(TOOLS_DIR) + ":" + saved_path_).c_str(), 1);
        setenv("TEMPDIR", dir_.c_str(), 1);
        unsetenv("LIBDRIVER");
        unsetenv("CC");
    }
    void TearDown() override
    {
        setenv("PATH", saved_path_.c_str(), 1);
        unsetenv("TEMPDIR");
    }

    // cktfunc's own build of `description` run on `vectors`; the C file's
    // text in `c_text`.
    RunResult default_build(const std::string& name, const std::string& description, const std::string& vectors,
                            bool prep, std::string& c_text)
    {
        write_file(dir_ + "/" + name + ".ckt", description);
        std::vector<std::string> argv{CKTFUNC_PATH};
        if (prep) argv.push_back("-n");
        argv.push_back(name + ".ckt");
        RunResult made = run_program(argv, "", dir_);
        EXPECT_EQ(made.status, 0) << made.err;
        c_text = read_file(dir_ + "/" + name + ".c");
        if (!fs::exists(dir_ + "/" + name)) {
            ADD_FAILURE() << name << " was not built: " << made.err;
            return {};
        }
        return run_program({dir_ + "/" + name}, vectors, dir_);
    }

    void check(const std::string& name, const std::string& description, const std::string& vectors, bool prep)
    {
        std::string c_text;
        RunResult expected = default_build(name, description, vectors, prep, c_text);
        if (HasFailure()) return;
        std::vector<std::string> libraries;
        if (prep) libraries.push_back(runtime_library_source());
        expect_builds_alike(name, c_text, vectors, expected, modern_compilers(true), libraries);
    }

    TempDir tmp_;
    const std::string dir_ = tmp_.path();
    std::string saved_path_;
};

class FuncModernFixture : public FuncModernC, public testing::WithParamInterface<Fixture> {};

TEST_P(FuncModernFixture, BuildsAlikeUnderEveryCompiler)
{
    const Fixture& f = GetParam();
    std::string vectors = f.prep ? "" : random_vectors(f.inputs, 40, f.inputs);
    if (std::string(f.name) == "arithmetic") vectors += "1 2 0 3 1234 0\n";  // division by zero
    check(f.name, f.description, vectors, f.prep);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FuncModernFixture, testing::ValuesIn(fixtures()),
                         [](const testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// The ISCAS-85 circuits, converted by bench2ckt.
class FuncModernIscas : public FuncModernC, public testing::WithParamInterface<const char*> {};

TEST_P(FuncModernIscas, BuildsAlikeUnderEveryCompiler)
{
    const std::string bench = std::string(ISCAS_DIR) + "/" + GetParam() + ".bench";
    ASSERT_TRUE(fs::exists(bench)) << bench;
    RunResult converted = run_program({std::string(TOOLS_DIR) + "/bench2ckt", bench}, "", dir_);
    ASSERT_EQ(converted.status, 0) << converted.err;
    std::size_t inputs = 0;
    for (std::size_t at = converted.out.find("inputs"); at != std::string::npos && converted.out[at] != '\n'; ++at)
        inputs += converted.out[at] == ',';
    check(GetParam(), converted.out, random_vectors(static_cast<int>(inputs) + 1, 20, 85), false);
}

INSTANTIATE_TEST_SUITE_P(Iscas85, FuncModernIscas,
                         testing::Values("c17", "c432", "c499", "c880", "c1355", "c1908", "c2670", "c3540", "c5315",
                                         "c6288", "c7552"));

}  // namespace
