// bench2v: the Verilog it writes from .bench netlists, the netlists it
// refuses, and (with Icarus Verilog installed) the test bench's vector text.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/run.h"

namespace {

const std::string bench2v = std::string(TOOLS_DIR) + "/bench2v";

// Writes `text` as NAME.bench in a fresh folder and returns the folder.
std::string bench_file(const std::string& name, const std::string& text) {
    const std::string dir = make_temp_dir();
    write_file(dir + "/" + name + ".bench", text);
    return dir;
}

bool installed(const std::string& program) {
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Every gate kind, a net named by a number, a net named by a Verilog word
// and a net name with a dot: all must come out as legal identifiers, with
// the ports in file order.
const char* all_kinds =
    "# every gate kind\n"
    "INPUT(b)\nINPUT(1)\nINPUT(module)\n"
    "OUTPUT(y)\nOUTPUT(z.q)\n"
    "x1 = AND(b, 1)\nx2 = nand(b, module)\nx3 = OR(1, module, b)\nx4 = NOR(b, 1)\n"
    "x5 = NOT(x1)\nx6 = BUFF(x2)\nx7 = XOR(x3, x4)\nx8 = XNOR(x5, x6)\n"
    "y = AND(x7, x8)\nz.q = OR(x7, x8)\n";

TEST(Bench2v, WritesModuleWithPortsInFileOrderAndLegalNames) {
    const std::string dir = bench_file("mix", all_kinds);
    const RunResult r = run_program({bench2v, "mix.bench"}, "", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("module mix(b, net_0, net_1, y, net_2);\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  input b, net_0, net_1;\n  output y, net_2;\n"), std::string::npos);
    for (const char* line : {"  and g0(x1, b, net_0);\n", "  nand g1(x2, b, net_1);\n",
                             "  or g2(x3, net_0, net_1, b);\n", "  nor g3(x4, b, net_0);\n",
                             "  not g4(x5, x1);\n", "  buf g5(x6, x2);\n",
                             "  xor g6(x7, x3, x4);\n", "  xnor g7(x8, x5, x6);\n",
                             "  or g9(net_2, x7, x8);\n", "  wire x1;\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("wire y;"), std::string::npos) << "outputs are not wires too";
}

TEST(Bench2v, RefusesNetlistsItCannotConvert) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"INPUT(a)\nOUTPUT(q)\nq = DFF(a, a)\n", "line 3: DFF takes one input"},
        {"INPUT(a)\nOUTPUT(q)\nq = MUX(a, a)\n", "line 3: unknown gate type MUX"},
        {"INPUT(a)\nOUTPUT(q)\nq = NOT(a, a)\n", "NOT takes one input"},
        {"INPUT(a)\nOUTPUT(q)\nq = AND(a, b)\n", "b is read but never driven"},
        {"INPUT(a)\nOUTPUT(q)\nq = NOT(a)\nq = BUFF(a)\n", "line 4: q has two drivers"},
        {"INPUT(a)\nOUTPUT(q)\nr = NOT(a)\n", "output q is never driven"},
        {"INPUT(a)\nOUTPUT(a)\n", "a is both an input and an output"},
        {"INPUT(a)\nOUTPUT(q)\nq = NOT(a\n", "line 3: expected name = GATE(inputs)"},
        {"INPUT(a)\nWIRE(q)\n", "line 2: unknown declaration WIRE"},
    };
    for (const Case& c : cases) {
        const std::string dir = bench_file("bad", c.text);
        const RunResult r = run_program({bench2v, "bad.bench"}, "", dir);
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.text << "\n" << r.err;
        EXPECT_EQ(r.out, "") << "no partial module on error";
    }
    EXPECT_EQ(run_program({bench2v, "/nonexistent/x.bench"}).status, 1);
    EXPECT_EQ(run_program({bench2v, "--vhdl", "x.bench"}).status, 2) << "a usage error";
}

TEST(Bench2v, VerilatorHarnessSetsEveryInputAndPrintsOutputsWithCommas) {
    const std::string dir = bench_file("mix", all_kinds);
    const RunResult r = run_program({bench2v, "--verilator", "mix.bench"}, "", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* line :
         {"#define INPUT_COUNT 3\n", "top.b = ivec[0] & 1;\n", "top.net_0 = ivec[1] & 1;\n",
          "top.net_1 = ivec[2] & 1;\n", "std::fprintf(stdout, \"%x\", top.y);\n"
                                        "        std::putc(',', stdout);\n"
                                        "        std::fprintf(stdout, \"%x\", top.net_2);\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

// The Icarus bench against hand-computed outputs of a half adder plus an
// inverter: comments and empty lines echoed, missing fields read as 0,
// values cut to one bit, "quit" ending the run.
TEST(Bench2v, IcarusBenchPrintsTheSimulatorsVectorText) {
    if (!installed("iverilog") || !installed("vvp")) GTEST_SKIP() << "iverilog not installed";
    const std::string dir = bench_file(
        "ha", "INPUT(a)\nINPUT(b)\nINPUT(c)\nOUTPUT(s)\nOUTPUT(k)\nOUTPUT(n)\n"
              "s = XOR(a, b)\nk = AND(a, b)\nn = NOT(c)\n");
    write_file(dir + "/ha.v", run_program({bench2v, "ha.bench"}, "", dir).out);
    write_file(dir + "/tb.v", run_program({bench2v, "--icarus", "ha.bench"}, "", dir).out);
    const RunResult build = run_program({"iverilog", "-o", "ha.vvp", "tb.v", "ha.v"}, "", dir);
    ASSERT_EQ(build.status, 0) << build.err;
    const RunResult r = run_program({"vvp", "-n", "ha.vvp"},
                                    "* header\n0 0 0\n1 0 1\n\n1 1\n3 0 0\n0 1 1\nquit\n1 1 1\n", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "* header\n0,0,1\n1,0,0\n\n0,1,1\n1,0,1\n1,0,0\n");
}

// DFFs with the added clock input: a two-stage shift register through an
// exclusive-or, stepping only while the clock (the last field) is 1; the
// outputs show the state from before each vector's step.
TEST(Bench2v, IcarusBenchStepsFlipFlopsOncePerVector) {
    if (!installed("iverilog") || !installed("vvp")) GTEST_SKIP() << "iverilog not installed";
    const std::string dir = bench_file(
        "sr", "INPUT(a)\nINPUT(b)\nOUTPUT(y)\nOUTPUT(q2)\n"
              "q1 = DFF(x)\nq2 = DFF(q1)\nx = XOR(a, q2)\ny = AND(q1, b)\n");
    write_file(dir + "/sr.v", run_program({bench2v, "sr.bench"}, "", dir).out);
    write_file(dir + "/tb.v", run_program({bench2v, "--icarus", "sr.bench"}, "", dir).out);
    const RunResult build = run_program({"iverilog", "-o", "sr.vvp", "tb.v", "sr.v"}, "", dir);
    ASSERT_EQ(build.status, 0) << build.err;
    const RunResult r =
        run_program({"vvp", "-n", "sr.vvp"}, "1 1 1\n0 1 1\n1 1 0\n1 0 1\n0 1 1\n1 1 1\n0 0 1\n", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0,0\n1,0\n0,1\n0,1\n0,0\n0,0\n0,0\n");
    const RunResult harness = run_program({bench2v, "--verilator", "sr.bench"}, "", dir);
    EXPECT_EQ(harness.status, 1);
    EXPECT_NE(harness.err.find("DFF is not supported by the Verilator harness"), std::string::npos);
}

}  // namespace
