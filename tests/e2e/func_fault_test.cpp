// cktfunc -F, the fault simulator: its report against a reference that
// injects each fault by rewriting the description (a constant net in place
// of the pin) and runs the normal simulator; declared faults, the vector
// format, slices, and circuits it does not handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

#include "support/csim.h"
#include "support/run.h"
#include "support/unsupported.h"

namespace {

namespace fs = std::filesystem;

struct TestGate {
    std::string name, type;
    std::vector<std::string> in, out;
};

struct TestCircuit {
    std::vector<std::string> inputs, outputs;
    std::vector<TestGate> gates;
    std::string extra;  // further statements
};

std::string join(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& s : items) text += (text.empty() ? "" : ",") + s;
    return text;
}

std::string description(const TestCircuit& c)
{
    std::string text = " circuit ut\n inputs " + join(c.inputs) + "\n outputs " + join(c.outputs) + "\n";
    for (const TestGate& g : c.gates) {
        std::string outs = g.out.size() > 1 ? "(" + join(g.out) + ")" : g.out[0];
        text += g.name + ": " + g.type + " (" + join(g.in) + ")," + outs + "\n";
    }
    return text + c.extra + " endcircuit\n";
}

// The circuit with one pin stuck: the pin's net goes through an and with
// a constant zero (or an or with a constant one) on its way to that pin
// only, or, for an output pin, to every reader.
TestCircuit with_fault(TestCircuit c, std::size_t gate, bool output, std::size_t pin, int value)
{
    const std::string constant = value ? "fone" : "fzero";
    c.extra += value ? " one fone\n" : " zero fzero\n";
    TestGate& g = c.gates[gate];
    std::string& net = output ? g.out[pin] : g.in[pin];
    std::string free_net = output ? "fopen" : net;
    std::string stuck_net = output ? net : "fstuck";
    net = output ? free_net : stuck_net;
    c.gates.push_back({"finject", value ? "or" : "and", {free_net, constant}, {stuck_net}});
    return c;
}

class FaultSim : public testing::Test {
protected:
    // Compiles the description with cktfunc and the options; the
    // simulator's path, empty when none was built.
    std::string build(const std::string& text, const std::vector<std::string>& options = {}, RunResult* made = nullptr)
    {
        std::string dir = tmp_.path() + "/" + std::to_string(builds_++);
        fs::create_directories(dir);
        write_file(dir + "/t.ckt", text);
        std::vector<std::string> argv{CKTFUNC_PATH};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("t.ckt");
        RunResult r = run_program(argv, "", dir);
        if (made) *made = r;
        return fs::exists(dir + "/t") ? dir + "/t" : "";
    }

    std::string report(const std::string& text, const std::string& vectors, const std::vector<std::string>& args = {})
    {
        std::string sim = build(text, {"-F"});
        EXPECT_FALSE(sim.empty());
        if (sim.empty()) return "";
        std::vector<std::string> argv{sim};
        argv.insert(argv.end(), args.begin(), args.end());
        RunResult r = run_program(argv, vectors);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    // The normal simulator's output lines, for each vector set.
    using Lines = std::vector<std::string>;
    std::vector<Lines> simulate(const TestCircuit& c, const std::vector<std::string>& vector_sets)
    {
        std::string sim = build(description(c));
        EXPECT_FALSE(sim.empty()) << description(c);
        std::vector<Lines> runs;
        for (const std::string& vectors : vector_sets) {
            std::istringstream out(sim.empty() ? "" : run_program({sim}, vectors).out);
            runs.emplace_back();
            for (std::string line; std::getline(out, line);) runs.back().push_back(line);
        }
        return runs;
    }

    // The reports that fault injection into the description gives for the
    // full fault list, one per vector set (vectors without comment lines).
    // Each faulty circuit is built once.
    std::vector<std::string> reference(const TestCircuit& c, const std::vector<std::string>& vector_sets)
    {
        std::vector<Lines> good = simulate(c, vector_sets);
        std::vector<std::string> text(vector_sets.size());
        std::vector<int> detected(vector_sets.size());
        int listed = 0;
        for (std::size_t g = 0; g < c.gates.size(); ++g) {
            std::size_t pins = c.gates[g].in.size() + c.gates[g].out.size();
            for (std::size_t p = 0; p < pins; ++p)
                for (int value = 0; value < 2; ++value) {
                    bool output = p >= c.gates[g].in.size();
                    std::size_t pin = output ? p - c.gates[g].in.size() : p;
                    std::vector<Lines> bad = simulate(with_fault(c, g, output, pin, value), vector_sets);
                    ++listed;
                    for (std::size_t v = 0; v < vector_sets.size(); ++v) {
                        std::size_t k = 0;
                        while (k < good[v].size() && k < bad[v].size() && good[v][k] == bad[v][k]) ++k;
                        text[v] += c.gates[g].name + (output ? " o" : " i") + std::to_string(pin + 1) +
                                   (value ? " SA1" : " SA0");
                        if (k < good[v].size()) {
                            text[v] += " detected " + std::to_string(k) + "\n";
                            ++detected[v];
                        } else {
                            text[v] += " undetected\n";
                        }
                    }
                }
        }
        for (std::size_t v = 0; v < vector_sets.size(); ++v) {
            char line[64];
            std::snprintf(line, sizeof line, "coverage %d/%d %.1f%%\n", detected[v], listed,
                          100.0 * detected[v] / listed);
            text[v] += line;
        }
        return text;
    }

    TempDir tmp_;
    int builds_ = 0;
};

std::string random_vectors(unsigned seed, std::size_t inputs, int count)
{
    std::mt19937 rng(seed);
    std::string text;
    for (int v = 0; v < count; ++v) {
        for (std::size_t i = 0; i < inputs; ++i) text += (i ? " " : "") + std::to_string(rng() % 5 == 0 ? 1 : rng() & 1);
        text += "\n";
    }
    return text;
}

// Reconvergent fanout, a net read twice by one gate, and gates of every
// simple kind.
TestCircuit combinational()
{
    return {{"a", "b", "c", "d"},
            {"y", "z", "w"},
            {{"g1", "nand", {"a", "b"}, {"n1"}},
             {"g2", "xor", {"n1", "c", "c"}, {"n2"}},
             {"g3", "nor", {"n1", "d"}, {"n3"}},
             {"g4", "and", {"n2", "n3", "a"}, {"y"}},
             {"g5", "not", {"n3"}, {"n5"}},
             {"g6", "xnor", {"n5", "b"}, {"z"}},
             {"g7", "or", {"n2", "n5"}, {"w"}}},
            ""};
}

// Flip-flops of every plain kind, feedback through the state, and a fault
// that shows only steps later.
TestCircuit sequential()
{
    return {{"d", "c", "j", "k"},
            {"y", "qj", "qr"},
            {{"f1", "dff", {"d", "c"}, {"q", "qn"}},
             {"g1", "xor", {"qn", "j"}, {"t"}},
             {"f2", "jkff", {"j", "k", "c"}, {"qj"}},
             {"f3", "tff", {"t", "c"}, {"qt"}},
             {"g2", "and", {"qt", "q"}, {"s"}},
             {"g3", "nor", {"k", "q"}, {"r"}},
             {"f4", "rsff", {"s", "r"}, {"qr"}},
             {"g4", "nand", {"qt", "qj"}, {"y"}}},
            ""};
}

// Many vectors (70: a second, partial batch of 64) detect nearly every
// fault; three leave some undetected.
TEST_F(FaultSim, ReportAgreesWithInjectionIntoTheDescription)
{
    struct Case {
        const char* what;
        TestCircuit circuit;
        int vectors;
    };
    for (const Case& c : {Case{"combinational", combinational(), 70}, Case{"sequential", sequential(), 40}}) {
        std::vector<std::string> sets{random_vectors(3, c.circuit.inputs.size(), c.vectors),
                                      random_vectors(11, c.circuit.inputs.size(), 3)};
        std::vector<std::string> expected = reference(c.circuit, sets);
        for (std::size_t v = 0; v < sets.size(); ++v)
            EXPECT_EQ(report(description(c.circuit), sets[v]), expected[v]) << c.what << ", vector set " << v;
        EXPECT_NE(expected[1].find("undetected"), std::string::npos) << c.what;
    }
}

TEST_F(FaultSim, C17AllInputCombinationsDetectEveryFault)
{
    const std::string text = " circuit c17\n inputs N1, N2, N3, N6, N7\n outputs N22, N23\n nand (N1,N3),N10\n"
                             " nand (N3,N6),N11\n nand (N2,N11),N16\n nand (N11,N7),N19\n nand (N10,N16),N22\n"
                             " nand (N16,N19),N23\n endcircuit\n";
    std::string vectors;
    for (int v = 0; v < 32; ++v) {
        for (int i = 0; i < 5; ++i) vectors += std::to_string(v >> i & 1) + (i < 4 ? "," : "\n");
    }
    std::string r = report(text, vectors);
    EXPECT_EQ(r.find("undetected"), std::string::npos) << r;
    EXPECT_NE(r.find("\ncoverage 36/36 100.0%\n"), std::string::npos) << r;
}

TEST_F(FaultSim, DeclaredFaultsInTheirOrder)
{
    TestCircuit c = combinational();
    c.extra = " fault g4, o1, sa1\n fault g2, i3, SA0\n fault g1, i1, wil\n fault g3, i1, bogus\n"
              " fault g6, i1, wil\n fault g5, i2, sa0\n fault g4, i3, sa1\n";
    RunResult made;
    std::string sim = build(description(c), {"-F"}, &made);
    ASSERT_FALSE(sim.empty()) << made.err;
    EXPECT_EQ(made.err,
              "Faults of kind WIL are not simulated\nFaults of kind bogus are not simulated\n"
              "Fault on gate g5 pin i2: no such pin, not simulated\n");
    // a=0 makes y 0: the first vector shows y stuck at 1; g2's third pin
    // (c) then decides n2.
    RunResult r = run_program({sim}, "0 0 0 0\n1 1 1 0\n1 0 0 1\n");
    EXPECT_EQ(r.out, "g4 o1 SA1 detected 0\ng2 i3 SA0 detected 1\ng4 i3 SA1 undetected\ncoverage 2/3 66.7%\n");
}

// Faults declared in a called circuit land on each copy of its gates, in
// the flattened order, under the names the listing prints.
TEST_F(FaultSim, DeclaredFaultsFollowFlattening)
{
    const char* text =
        "adder: circuit\n inputs a, b, cin\n outputs sum, cout\nh1: halfadd (a,b),(s1,c1)\n"
        "h2: halfadd (s1,cin),(sum,c2)\ng9: or (c1,c2),cout\n fault g9, o1, sa0\n endcircuit\n\n"
        "halfadd: circuit\n inputs x, y\n outputs s, c\ngx: xor (x,y),s\nga: and (x,y),c\n"
        " fault gx, i2, sa1\n fault ga, o1, sa0\n endcircuit\n";
    EXPECT_EQ(report(text, "0 0 0\n1 1 0\n0 1 1\n"),
              "g9 o1 SA0 detected 1\nh1.gx i2 SA1 detected 0\nh1.ga o1 SA0 detected 1\n"
              "h2.gx i2 SA1 detected 0\nh2.ga o1 SA0 detected 2\ncoverage 5/5 100.0%\n");
}

TEST_F(FaultSim, VectorFormatAsTheNormalSimulatorReadsIt)
{
    TestCircuit c = combinational();
    std::string plain = "1 0 1 1\n0 1 1 0\n1 1 0 0\n0 0 0 1\n";
    std::string clean = report(description(c), plain);
    // Comment and empty lines are not vectors; quit ends the input; a
    // missing field is 0, an extra one ignored, and only a field's last bit
    // counts for a one-bit input.
    EXPECT_EQ(report(description(c), "* start\n1 0 1 1\n\n0 1 1 0 7\n* mid\n1 1 0\ne 2 4 3\nquit\n1 1 1 1\n"), clean);
    EXPECT_EQ(report(description(c), ""), report(description(c), "quit\n1 1 1 1\n"));
}

TEST_F(FaultSim, SlicesListTheirShareOfTheFaults)
{
    TestCircuit c = combinational();
    std::string vectors = random_vectors(5, c.inputs.size(), 6);
    std::istringstream whole(report(description(c), vectors));
    std::vector<std::string> lines;
    for (std::string line; std::getline(whole, line);) lines.push_back(line);
    lines.pop_back();  // coverage
    std::string second;
    int detected = 0, listed = 0;
    for (std::size_t i = 1; i < lines.size(); i += 3) {
        second += lines[i] + "\n";
        ++listed;
        if (lines[i].find(" detected ") != std::string::npos) ++detected;
    }
    char line[64];
    std::snprintf(line, sizeof line, "coverage %d/%d %.1f%%\n", detected, listed, 100.0 * detected / listed);
    const std::string head = "slice 2/3 of " + std::to_string(lines.size()) + " faults, 6 vectors\n";
    EXPECT_EQ(report(description(c), vectors, {"--slice", "2/3"}), head + second + line);

    std::string sim = build(description(c), {"-F"});
    for (const char* bad : {"0/3", "4/3", "1/0", "2", "x/y"}) {
        RunResult r = run_program({sim, "--slice", bad}, vectors);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
    }
}

// Four slices run by GNU parallel and joined by the merge script give the
// report of the single run, for an ISCAS-85 circuit and a sequential one.
TEST_F(FaultSim, SlicesRunInParallelMergeIntoTheSingleRun)
{
    std::string converter = std::string(TOOLS_DIR) + "/bench2ckt";
    RunResult converted = run_program({converter, ISCAS_DIR "/c880.bench"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    struct Case {
        const char* what;
        std::string text;
        std::size_t inputs;
    };
    const Case cases[] = {{"c880", converted.out, 60}, {"sequential", description(sequential()), 4}};
    for (const Case& c : cases) {
        std::string sim = build(c.text, {"-F"});
        ASSERT_FALSE(sim.empty()) << c.what;
        std::string dir = fs::path(sim).parent_path().string();
        write_file(dir + "/vectors", random_vectors(9, c.inputs, 300));
        RunResult single = run_program({sim}, read_file(dir + "/vectors"));
        RunResult sliced = run_program(
            {"bash", "-c",
             "parallel --will-cite -j 4 './t --slice {}/4 < vectors > slice{}.txt' ::: 1 2 3 4 && " SOURCE_DIR
             "/tools/merge_fault_slices.sh slice1.txt slice2.txt slice3.txt slice4.txt"},
            "", dir);
        EXPECT_EQ(sliced.status, 0) << c.what << ": " << sliced.err;
        EXPECT_EQ(sliced.out, single.out) << c.what;
        EXPECT_NE(read_file(dir + "/slice4.txt"), read_file(dir + "/slice1.txt")) << c.what;
    }
}

// The merge step takes only the complete slices of one run, in order; each
// refusal says what is wrong.
TEST_F(FaultSim, MergeRefusesReportsThatAreNotTheSlicesOfOneRun)
{
    TestCircuit c = combinational();
    std::string sim = build(description(c), {"-F"});
    ASSERT_FALSE(sim.empty());
    const std::string dir = fs::path(sim).parent_path().string();
    const std::string vectors = random_vectors(4, c.inputs.size(), 8);
    for (int k = 1; k <= 3; ++k)
        write_file(dir + "/s" + std::to_string(k), run_program({sim, "--slice", std::to_string(k) + "/3"}, vectors).out);
    write_file(dir + "/other3", run_program({sim, "--slice", "3/3"}, random_vectors(4, c.inputs.size(), 5)).out);
    std::string third = read_file(dir + "/s3");
    write_file(dir + "/cut3", third.substr(0, third.rfind("coverage")));
    write_file(dir + "/short3", third.substr(0, third.find('\n') + 1) + third.substr(third.rfind("coverage")));
    write_file(dir + "/plain", run_program({sim}, vectors).out);
    write_file(dir + "/empty", "");
    const std::string merge = SOURCE_DIR "/tools/merge_fault_slices.sh";
    struct Case {
        std::vector<std::string> files;
        const char* says;
    };
    const Case cases[] = {
        {{"s2", "s1", "s3"}, "s2: slice 2/3 given in place 1"},
        {{"s1", "s2"}, "s1: slice 1/3 of 3 slices, but 2 reports were given"},
        {{"s1", "s2", "other3"}, "other3: from another run"},
        {{"s1", "s2", "cut3"}, "cut3: incomplete, no coverage line"},
        {{"s1", "s2", "short3"}, "short3: incomplete, 0 fault lines"},
        {{"plain"}, "plain: not a slice report"},
        {{"s1", "empty", "s3"}, "empty: empty"},
    };
    for (const Case& k : cases) {
        std::vector<std::string> argv{merge};
        argv.insert(argv.end(), k.files.begin(), k.files.end());
        RunResult r = run_program(argv, "", dir);
        EXPECT_EQ(r.status, 1) << k.says;
        EXPECT_EQ(r.out, "") << k.says;
        EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
    }
    RunResult merged = run_program({merge, "s1", "s2", "s3"}, "", dir);
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(merged.out, read_file(dir + "/plain"));
}

// The two methods, 64 vectors per word with faults followed one by one, and
// 63 faults per word a vector at a time, agree on ISCAS-85 circuits.
TEST_F(FaultSim, BothMethodsAgreeOnIscas85)
{
    for (const char* name : {"c432", "c499", "c1355"}) {
        RunResult converted = run_program({std::string(TOOLS_DIR) + "/bench2ckt", ISCAS_DIR "/" + std::string(name) + ".bench"});
        ASSERT_EQ(converted.status, 0) << converted.err;
        std::string sim = build(converted.out, {"-F"});
        ASSERT_FALSE(sim.empty()) << name;
        BuiltSim by_faults = compile_c(read_file(sim + ".c"), {"gcc", "-O2", "-DFS_PARALLEL_FAULTS"});
        ASSERT_FALSE(by_faults.program.empty()) << by_faults.compile.err;
        std::size_t inputs = std::count(converted.out.begin(), converted.out.begin() + converted.out.find(" outputs"), ',') + 1;
        std::string vectors = random_vectors(21, inputs, 200);
        std::string by_vectors = run_program({sim}, vectors).out;
        EXPECT_EQ(by_faults.run(vectors).out, by_vectors) << name;
        EXPECT_NE(by_vectors.find(" undetected\n"), std::string::npos) << name;  // some faults stay open
    }
}

// Threads share the first batches by faults and the later ones by
// batches; the first detecting vector of every fault is the one-thread
// one. Lines of one-bit fields are read in one pass, others field by
// field: the same vectors written with wider digits give the same report.
TEST_F(FaultSim, ThreadsAndVectorFormsGiveTheOneThreadReport)
{
    RunResult converted = run_program({std::string(TOOLS_DIR) + "/bench2ckt", ISCAS_DIR "/c880.bench"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    std::string sim = build(converted.out, {"-F"});
    ASSERT_FALSE(sim.empty());
    std::size_t inputs = std::count(converted.out.begin(), converted.out.begin() + converted.out.find(" outputs"), ',') + 1;
    std::string vectors = random_vectors(33, inputs, 3000);
    RunResult one = run_program({sim}, vectors);
    ASSERT_EQ(one.status, 0);
    EXPECT_NE(one.out.find(" undetected\n"), std::string::npos);
    for (const char* threads : {"2", "3", "0"}) {
        RunResult many = run_program({sim, "--threads", threads}, vectors);
        EXPECT_EQ(many.status, 0) << threads;
        EXPECT_EQ(many.out, one.out) << threads;
    }
    std::string wide = vectors;
    for (std::size_t k = 0; k < wide.size(); k += 7)
        if (wide[k] == '0' || wide[k] == '1') wide[k] = wide[k] == '0' ? 'a' : 'b';  // the same last bit
    EXPECT_EQ(run_program({sim}, wide).out, one.out);
    EXPECT_EQ(run_program({sim, "--threads", "2"}, wide).out, one.out);
}

TEST_F(FaultSim, CircuitsBeyondOneBitGatesAndFlipFlopsAreRefused)
{
    for (const UnsupportedCircuit& c : unsupported_circuits()) {
        RunResult made;
        EXPECT_TRUE(build(c.text, {"-F"}, &made).empty()) << c.what;
        EXPECT_EQ(made.status, 100) << c.what;
        EXPECT_NE(made.err.find(std::string("Fault simulation does not handle gate ") + c.gate + ":"), std::string::npos)
            << c.what << ": " << made.err;
    }
}

}  // namespace
