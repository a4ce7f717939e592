// The examples gallery: each example's expected output is first checked
// against a model of the circuit kept here, then the example is compiled by
// every program that handles it and its simulator must print exactly that
// output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/hex.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

const std::string kExamples = std::string(SOURCE_DIR) + "/examples";

using Fields = std::vector<unsigned>;
// One output line for one input vector; may keep state between vectors.
using Model = std::function<std::string(const Fields&)>;

std::string bit(unsigned v) { return std::to_string(v & 1); }

Model full_adder()
{
    return [](const Fields& f) {
        unsigned total = f[0] + f[1] + f[2];
        return bit(total) + "," + bit(total >> 1);
    };
}

Model ripple_adder()
{
    return [](const Fields& f) {
        unsigned a = 0, b = 0;
        for (int i = 0; i < 4; ++i) {
            a = a << 1 | f[i];
            b = b << 1 | f[4 + i];
        }
        unsigned total = a + b + f[8];
        std::string line = bit(total >> 4);
        for (int k = 3; k >= 0; --k) line += "," + bit(total >> k);
        return line;
    };
}

// The count shows the state before the step; clear acts without the clock.
Model counter()
{
    auto q = std::make_shared<unsigned>(0);
    return [q](const Fields& f) {
        unsigned d = f[0], clear = f[1], load = f[2], up = f[3], clock = f[4];
        std::string line = hex(*q, 1) + "," + bit(*q == 15);
        if (clear)
            *q = 0;
        else if (load && clock)
            *q = d;
        else if (up && clock)
            *q = (*q + 1) % 16;
        return line;
    };
}

Model alu()
{
    return [](const Fields& f) {
        int a = static_cast<int>(f[0]), b = static_cast<int>(f[1]);
        int result = 0;
        bool carry = false;
        switch (f[2]) {
        case 0: result = a + b; carry = result > 255; break;
        case 1: result = a - b; carry = a < b; break;
        case 2: result = a & b; break;
        case 3: result = a | b; break;
        case 4: result = a ^ b; break;
        case 5: result = ~a; break;
        case 6: result = a + 1; carry = result > 255; break;
        case 7: result = a - 1; carry = a == 0; break;
        }
        unsigned y = static_cast<unsigned>(result) & 0xff;
        return hex(y, 2) + "," + bit(carry) + "," + bit(y == 0) + "," + bit(y == 0xff);
    };
}

// States 0 NS green, 1 NS yellow, 2 EW green, 3 EW yellow; the lights and
// the state before the step.
Model traffic_light()
{
    auto state = std::make_shared<unsigned>(0);
    return [state](const Fields& f) {
        unsigned s = *state, clock = f[0], car_ew = f[1], car_ns = f[2];
        bool ns_open = s < 2;
        std::string line = bit(s == 0) + "," + bit(s == 1) + "," + bit(!ns_open) + "," + bit(s == 2) + "," +
                           bit(s == 3) + "," + bit(ns_open) + "," + hex(s, 1);
        if (clock) {
            if (s == 0) *state = car_ew ? 1 : 0;
            if (s == 1) *state = 2;
            if (s == 2) *state = car_ns ? 3 : 2;
            if (s == 3) *state = 0;
        }
        return line;
    };
}

Model squares()
{
    return [](const Fields& f) {
        unsigned n = f[0];
        bool prime = n > 1;
        for (unsigned k = 2; k < n; ++k)
            if (n % k == 0) prime = false;
        return hex(n * n, 2) + "," + bit(prime);
    };
}

Model opcode_decoder()
{
    return [](const Fields& f) {
        unsigned op = f[0];
        bool arith = op < 8, load = op >= 8 && op < 12;
        return bit(arith) + "," + bit(load) + "," + bit(op == 12) + "," + bit(op == 13) + "," + bit(op >= 14) +
               "," + bit(arith || load);
    };
}

// What the vector-driven simulator prints for the vector file: comment
// lines echoed, one model line per vector.
std::string expected_for_vectors(const std::string& vectors, Model model)
{
    std::istringstream in(vectors);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("*", 0) == 0) {
            out += line + "\n";
            continue;
        }
        std::istringstream words(line);
        Fields fields;
        for (std::string word; words >> word;) fields.push_back(std::stoul(word, nullptr, 16));
        out += model(fields) + "\n";
    }
    return out;
}

struct Example {
    const char* name;
    bool event;                    // cktevent handles it as well as cktfunc
    std::function<Model()> model;
};

const Example kExampleTable[] = {
    {"adder", true, full_adder},          {"ripple4", true, ripple_adder}, {"counter4", false, counter},
    {"alu8", false, alu},                 {"traffic", false, traffic_light}, {"squares", false, squares},
    {"decoder", false, opcode_decoder},
};

// Copies the example's files into a fresh folder, compiles it there with
// `program` and runs the simulator on the vector file.
RunResult compile_and_run(const std::string& program, const std::string& name, const std::string& dir)
{
    for (const char* ext : {".ckt", ".vec"}) fs::copy_file(kExamples + "/" + name + ext, dir + "/" + name + ext);
    RunResult compiled = run_program({program, name + ".ckt"}, "", dir);
    EXPECT_EQ(compiled.status, 0) << program << " " << name << "\n" << compiled.err;
    if (!fs::exists(dir + "/" + name)) return compiled;
    return run_program({dir + "/" + name}, read_file(dir + "/" + name + ".vec"), dir);
}

TEST(Examples, ExpectedOutputsMatchTheModels)
{
    for (const Example& e : kExampleTable) {
        std::string vectors = read_file(kExamples + "/" + e.name + ".vec");
        EXPECT_EQ(read_file(kExamples + "/" + e.name + ".out"), expected_for_vectors(vectors, e.model())) << e.name;
    }
}

TEST(Examples, SimulatorsPrintTheExpectedOutputs)
{
    for (const Example& e : kExampleTable) {
        std::string expected = read_file(kExamples + "/" + std::string(e.name) + ".out");
        std::vector<std::string> programs{CKTFUNC_PATH};
        if (e.event) programs.push_back(CKTEVENT_PATH);
        for (const std::string& program : programs) {
            TempDir dir;
            RunResult sim = compile_and_run(program, e.name, dir.path());
            EXPECT_EQ(sim.out, expected) << program << " " << e.name;
            EXPECT_EQ(sim.err, "") << program << " " << e.name;
        }
    }
}

// The stimulus example: three additions set, stepped and printed, then an
// inner carry looked up by name.
std::string stimulus_model()
{
    struct Sum {
        unsigned a, b, cin;
    };
    const Sum sums[] = {{1, 2, 0}, {3, 1, 0}, {3, 3, 1}};
    std::string out = "2-bit adder\n";
    for (const Sum& s : sums) {
        unsigned total = s.a + s.b + s.cin;
        out += "cout=" + bit(total >> 2) + " s1=" + bit(total >> 1) + " s0=" + bit(total) + "\n";
    }
    const Sum& last = sums[2];
    out += "c1=" + bit(((last.a & 1) + (last.b & 1) + last.cin) >> 1) + "\n";
    return out + "done\n";
}

TEST(Examples, StimulusExampleRunsThroughThePipeline)
{
    const std::string expected = read_file(kExamples + "/stimulus.out");
    EXPECT_EQ(expected, stimulus_model());

    TempDir dir;
    fs::copy_file(kExamples + "/stimulus.ckt", dir.path() + "/stimulus.ckt");
    fs::copy(kExamples + "/macros", dir.path() + "/macros");
    setenv("CADLIB", "macros", 1);
    setenv("TEMPDIR", "", 1);
    RunResult compiled = run_program({CKTFUNC_PATH, "-n", "stimulus.ckt"}, "", dir.path());
    unsetenv("CADLIB");
    unsetenv("TEMPDIR");
    EXPECT_EQ(compiled.status, 0) << compiled.err;
    RunResult sim = run_program({dir.path() + "/stimulus"}, "", dir.path());
    EXPECT_EQ(sim.out, expected);
    EXPECT_EQ(sim.status, 0);
}

// Every description in the gallery is covered by the tests above, and has
// its expected output.
TEST(Examples, EveryExampleIsTested)
{
    std::set<std::string> tested{"stimulus"};
    for (const Example& e : kExampleTable) tested.insert(e.name);
    for (const auto& entry : fs::directory_iterator(kExamples)) {
        if (entry.path().extension() != ".ckt") continue;
        std::string name = entry.path().stem().string();
        EXPECT_TRUE(tested.count(name)) << name << " has no entry in the examples test";
        EXPECT_TRUE(fs::exists(kExamples + "/" + name + ".out")) << name;
    }
}

}  // namespace
