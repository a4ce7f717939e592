// The bit-parallel simulator in both code forms, compiled with -O2 and run
// on vectors, against the reference evaluator; and which circuits it takes.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "cgen/vectorio.h"
#include "funcgen/bitparallel.h"
#include "genrun.h"
#include "model/globals.h"
#include "model/program.h"
#include "support/csim.h"
#include "support/refeval.h"

namespace {

using funcgen::BitCode;

class BitParallel : public testing::Test {
protected:
    void SetUp() override { fresh_run(false); }
};

// Seeded gates of every kind the plan takes, with one to four inputs, over
// `inputs` primary inputs; the last eight gates drive the outputs.
network* random_gates(unsigned seed, int inputs, int gates)
{
    static const int kinds[] = {gt::AND, gt::OR, gt::NAND, gt::NOR, gt::XOR, gt::XNOR, gt::NOT, gt::BUF, gt::BUFF};
    std::mt19937 rng(seed);
    NetBuild b("rnd");
    std::vector<net*> signals = b.inputs(inputs);
    std::vector<net*> outputs;
    for (int k = 0; k < 8; ++k) outputs.push_back(b.output("o" + std::to_string(k)));
    for (int g = 0; g < gates; ++g) {
        int kind = kinds[rng() % 9];
        int fanin = kind == gt::NOT || kind == gt::BUF || kind == gt::BUFF ? 1 : 1 + rng() % 4;
        std::vector<net*> in;
        for (int k = 0; k < fanin; ++k) in.push_back(signals[rng() % signals.size()]);
        net* out = g >= gates - 8 ? outputs[g - (gates - 8)] : b.wire("w" + std::to_string(g));
        b.add(kind, in, {out});
        signals.push_back(out);
    }
    return b.finish();
}

// The -O simulator of the circuit with its gates in the given form.
std::string bit_simulator_text(network* nw, const funcgen::BitPlan& plan, BitCode form)
{
    return capture([&](std::FILE* f) {
        cgen::write_vector_io(f, nw);
        funcgen::write_bit_network(plan, form, f);
        funcgen::write_bit_main(nw, plan, form, f, {});
    });
}

TEST_F(BitParallel, BothCodeFormsMatchTheReference)
{
    network* nw = random_gates(3, 9, 400);
    ASSERT_TRUE(funcgen::fits_bit_parallel(nw));
    std::optional<funcgen::BitPlan> plan = funcgen::plan_bit_parallel(nw);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->ops.size(), 400u);
    // 70 vectors: one full pass of 64 and a short one.
    refeval::Expected expected = refeval::expect(nw, refeval::test_vectors(9, 50, 4));
    std::string dumps[2];
    for (BitCode form : {BitCode::straight, BitCode::table}) {
        const char* what = form == BitCode::table ? "table" : "straight";
        std::string text = bit_simulator_text(nw, *plan, form);
        BuiltSim sim = compile_c(text, {"gcc", "-O2", "-std=gnu99", "-Werror=implicit-function-declaration"});
        ASSERT_EQ(sim.compile.status, 0) << sim.compile.err;
        EXPECT_EQ(sim.run(expected.input).out, expected.output) << what;
        // The waveform dump reads the same words in both forms.
        RunResult dumped = run_program({sim.program, "--vcd", "w.vcd"}, expected.input, sim.dir.path());
        EXPECT_EQ(dumped.out, expected.output) << what;
        std::string& dump = dumps[form == BitCode::table];
        dump = read_file(sim.dir.path() + "/w.vcd");
        dump.erase(0, dump.find("$version"));  // the run's date differs
    }
    EXPECT_NE(dumps[0].find("\n#1\n"), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1], dumps[0]);
}

// The table's text holds word numbers of one to five characters: a circuit
// of more than 65 536 words decodes to the same operations.
TEST_F(BitParallel, LargeTableMatchesTheReference)
{
    network* nw = random_gates(5, 12, 70000);
    std::optional<funcgen::BitPlan> plan = funcgen::plan_bit_parallel(nw);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(funcgen::code_form(*plan), BitCode::table);
    refeval::Expected expected = refeval::expect(nw, refeval::test_vectors(12, 50, 6));
    std::string text = bit_simulator_text(nw, *plan, BitCode::table);
    EXPECT_EQ(text.find("bp_code[] = {"), std::string::npos);  // no initializer per number
    BuiltSim sim = compile_c(text, {"gcc", "-O2", "-std=gnu99", "-Werror=implicit-function-declaration"});
    ASSERT_EQ(sim.compile.status, 0) << sim.compile.err;
    EXPECT_EQ(sim.run(expected.input).out, expected.output);
}

TEST_F(BitParallel, TakesOnlyOneBitSingleOutputSimpleGates)
{
    const struct {
        const char* what;
        std::function<void(NetBuild&, net*, net*, net*)> add;
        bool fits;
    } cases[] = {
        {"simple gates and buffers",
         [](NetBuild& b, net* a, net* c, net* y) {
             net* w = b.wire("w");
             b.add(gt::XNOR, {a, c}, {w});
             b.add(gt::BUFI, {w}, {y});
         },
         true},
        {"a two-bit net", [](NetBuild& b, net* a, net*, net* y) {
             net* w = b.wire("w", 2);
             b.add(gt::BUF, {a}, {w});
             b.add(gt::BUF, {w}, {y});
         },
         false},
        {"a flip-flop", [](NetBuild& b, net* a, net* c, net* y) { b.add(gt::DFF, {a, c}, {y}); }, false},
        {"an and-or-invert gate", [](NetBuild& b, net* a, net* c, net* y) { b.add(gt::AOI, {a, c, a, c}, {y}); },
         false},
        {"a gate with two outputs",
         [](NetBuild& b, net* a, net* c, net* y) { b.add(gt::AND, {a, c}, {y, b.wire("w")}); }, false},
    };
    for (const auto& c : cases) {
        NetBuild b("t");
        net* a = b.input("a");
        net* i = b.input("c");
        net* y = b.output("y");
        c.add(b, a, i, y);
        EXPECT_EQ(funcgen::fits_bit_parallel(b.finish()), c.fits) << c.what;
    }
}

}  // namespace
