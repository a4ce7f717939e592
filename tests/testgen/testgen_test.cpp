// cktfunc -A, test generation: its vectors checked by the -F fault
// simulator, its untestable faults by exhaustive simulation (fixed small
// circuits and random blocks), compaction,
// full-scan patterns against a scan-form description, slices and merge,
// refusals and bad options.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "support/run.h"
#include "support/unsupported.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

Lines lines_of(const std::string& text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Per-fault lines of a report ("GATE PIN KIND" -> the rest), without the
// net names and the summary.
std::map<std::string, std::string> fault_results(const std::string& report)
{
    std::map<std::string, std::string> results;
    for (const std::string& line : lines_of(report)) {
        std::istringstream words(line);
        std::string gate, pin, kind, result, number;
        words >> gate >> pin >> kind >> result;
        if (kind.rfind("SA", 0) != 0) continue;
        if (result == "detected") words >> number;
        results[gate + " " + pin + " " + kind] = result + (number.empty() ? "" : " " + number);
    }
    return results;
}

std::string summary_value(const std::string& report, const std::string& label)
{
    for (const std::string& line : lines_of(report))
        if (line.rfind(label + " ", 0) == 0) return line.substr(label.size() + 1);
    return "";
}

std::string convert(const std::string& bench)
{
    RunResult r = run_program({std::string(TOOLS_DIR) + "/bench2ckt", bench});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

// Reconvergent fanout and a consensus term: b&c adds nothing to
// a&b | ~a&c, so its gate's output stuck at 0 cannot be seen.
const char* const consensus =
    " circuit cons\n inputs a, b, c\n outputs y, z\n"
    "g1: and (a,b),p\ng2: not a,na\ng3: and (na,c),q\ng4: and (b,c),r\ng5: or (p,q,r),y\n"
    "g6: xor (p,c),z\n endcircuit\n";

// A gate whose output cannot matter: x & ~x is always 0.
const char* const planted =
    " circuit pl\n inputs a, b\n outputs y\n"
    "n1: not a,na\nk: and (a,na),dead\ng: or (b,dead),y\n endcircuit\n";

// Every combination of `inputs` values, one vector a line, repeated
// `copies` times along each line (circuits made of copies of one block).
std::string every_combination(int inputs, int copies = 1)
{
    std::string all;
    for (int v = 0; v < (1 << inputs); ++v)
        for (int copy = 0; copy < copies; ++copy)
            for (int i = 0; i < inputs; ++i)
                all += std::to_string(v >> i & 1) + (copy + 1 < copies || i + 1 < inputs ? " " : "\n");
    return all;
}

class TestGeneration : public testing::Test {
protected:
    // Runs cktfunc with the arguments on the description in a fresh
    // folder; returns that folder.
    std::string run(const std::string& text, const std::vector<std::string>& options, RunResult& result)
    {
        std::string dir = tmp_.path() + "/" + std::to_string(runs_++);
        fs::create_directories(dir);
        write_file(dir + "/t.ckt", text);
        std::vector<std::string> argv{CKTFUNC_PATH};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back("t.ckt");
        result = run_program(argv, "", dir);
        return dir;
    }

    std::string generate(const std::string& text, std::string& dir, const std::vector<std::string>& options = {"-A"})
    {
        RunResult r;
        dir = run(text, options, r);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    // The -F simulator's report for the vectors.
    std::string fault_simulate(const std::string& text, const std::string& vectors)
    {
        RunResult made;
        std::string dir = run(text, {"-F"}, made);
        EXPECT_EQ(made.status, 0) << made.err;
        return run_program({dir + "/t"}, vectors).out;
    }

    TempDir tmp_;
    int runs_ = 0;
};

// The -F simulator on the written vectors detects exactly the faults the
// report calls detected, at the same first vectors. With no solver limit
// the rest are proven untestable; with a limit of one conflict some are
// aborted, and those stay undetected too.
TEST_F(TestGeneration, FaultSimulatorConfirmsEveryDetection)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> options;
        bool complete;  // every fault classified
    };
    const Case cases[] = {{"c17", convert(ISCAS_DIR "/c17.bench"), {"-A"}, true},
                          {"c432", convert(ISCAS_DIR "/c432.bench"), {"-A"}, true},
                          {"c1908", convert(ISCAS_DIR "/c1908.bench"), {"-A"}, true},
                          {"c2670", convert(ISCAS_DIR "/c2670.bench"), {"-A"}, true},
                          {"c5315 reduced by local search", convert(ISCAS_DIR "/c5315.bench"), {"-A"}, true},
                          {"c1908 random first", convert(ISCAS_DIR "/c1908.bench"), {"-A", "--random"}, true},
                          {"c432 one conflict", convert(ISCAS_DIR "/c432.bench"), {"-A", "--conflicts", "1"}, false},
                          {"c432 no filling", convert(ISCAS_DIR "/c432.bench"), {"-A", "--fill", "0"}, true},
                          {"consensus", consensus, {"-A"}, true}};
    for (const Case& c : cases) {
        std::string dir;
        std::string report = generate(c.text, dir, c.options);
        std::string checked = fault_simulate(c.text, read_file(dir + "/t.vec"));
        auto generated = fault_results(report), simulated = fault_results(checked);
        ASSERT_EQ(generated.size(), simulated.size()) << c.what;
        for (const auto& [fault, result] : generated) {
            std::string expected = result == "untestable" || result == "aborted" ? "undetected" : result;
            EXPECT_EQ(simulated[fault], expected) << c.what << ": " << fault;
        }
        std::string efficiency = summary_value(report, "fault efficiency");
        EXPECT_EQ(summary_value(report, "aborted") == "0", c.complete) << c.what;
        EXPECT_EQ(efficiency.substr(efficiency.find(' ')) == " 100.0%", c.complete) << c.what << ": " << efficiency;
    }
}

// Small circuits: every fault the report calls untestable stays
// undetected under all input combinations, and every other one is found.
TEST_F(TestGeneration, UntestableFaultsSurviveEveryInputCombination)
{
    struct Case {
        const char* what;
        std::string text;
        int inputs;
        const char* redundant;  // a fault that must be among the untestable
    };
    const Case cases[] = {{"consensus", consensus, 3, "g4 o1 SA0"},
                          {"planted", planted, 2, "k o1 SA0"},
                          {"constant one",
                           " circuit k\n inputs a, b\n outputs y, z\n one vcc\ng1: and (a,vcc),p\ng2: or (p,b),y\n"
                           "g3: xor (a,b),z\n endcircuit\n",
                           2, "g1 i2 SA1"},
                          {"c17", convert(ISCAS_DIR "/c17.bench"), 5, nullptr}};
    for (const Case& c : cases) {
        std::string dir;
        auto generated = fault_results(generate(c.text, dir));
        auto exhaustive = fault_results(fault_simulate(c.text, every_combination(c.inputs)));
        int untestable = 0;
        for (const auto& [fault, result] : generated) {
            EXPECT_EQ(result == "untestable", exhaustive[fault] == "undetected") << c.what << ": " << fault;
            untestable += result == "untestable";
        }
        if (c.redundant)
            EXPECT_EQ(generated[c.redundant], "untestable") << c.what;
        else
            EXPECT_EQ(untestable, 0) << c.what;
    }
}

// Random blocks of a few gates over five inputs each, side by side in one
// circuit: reconvergent fanout, inverted paths and gates whose output
// cannot matter arise by chance. Every block reads its own inputs, so 32
// vectors that give every block each combination at once are exhaustive.
// Nets no gate reads become outputs, so that every net is used, and a few
// that gates read too.
constexpr int block_inputs = 5;

std::string random_blocks(unsigned seed, int blocks)
{
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* const types[] = {"and", "or", "nand", "nor", "xor", "xnor", "not", "buff"};
    constexpr int inputs = block_inputs;
    std::string ins, outs, gates;
    for (int b = 0; b < blocks; ++b) {
        std::vector<std::string> nets;
        for (int i = 0; i < inputs; ++i) {
            nets.push_back("a" + std::to_string(b) + "_" + std::to_string(i));
            ins += (ins.empty() ? "" : ", ") + nets.back();
        }
        std::vector<int> reads(nets.size(), 0);
        const int count = 6 + pick(10);
        for (int g = 0; g < count; ++g) {
            const std::string type = types[pick(8)];
            const int arity = type == "not" || type == "buff" ? 1 : 2 + pick(2);
            std::vector<int> from;
            while (static_cast<int>(from.size()) < arity) {
                // The first gates read the inputs in turn; later ones
                // mostly one of the four latest nets, which makes the
                // blocks deep.
                const int latest = static_cast<int>(nets.size()) - 1;
                int n = g * 2 + static_cast<int>(from.size());
                if (n >= inputs) n = pick(3) ? latest - pick(std::min(4, latest + 1)) : pick(latest + 1);
                if (std::find(from.begin(), from.end(), n) == from.end()) from.push_back(n);
            }
            std::string line = "g" + std::to_string(b) + "_" + std::to_string(g) + ": " + type + " (";
            for (std::size_t k = 0; k < from.size(); ++k) {
                line += (k ? "," : "") + nets[from[k]];
                ++reads[from[k]];
            }
            nets.push_back("n" + std::to_string(b) + "_" + std::to_string(g));
            reads.push_back(0);
            gates += line + ")," + nets.back() + "\n";
        }
        // Some nets that gates read are outputs as well.
        for (std::size_t n = inputs; n < nets.size(); ++n)
            if (!reads[n] || pick(8) == 0) outs += (outs.empty() ? "" : ", ") + nets[n];
        // An input no gate reads drives a buffer to an output of its own.
        for (int i = 0; i < inputs; ++i) {
            if (reads[i]) continue;
            const std::string tag = std::to_string(b) + "_" + std::to_string(i);
            gates += "u" + tag + ": buff (" + nets[i] + "),x" + tag + "\n";
            outs += ", x" + tag;
        }
    }
    return " circuit rnd\n inputs " + ins + "\n outputs " + outs + "\n" + gates + " endcircuit\n";
}

// On random blocks, the report agrees fault by fault with exhaustive
// simulation (untestable exactly when no input combination detects the
// fault), and the -F simulator on the written vectors confirms every
// detection and first vector.
TEST_F(TestGeneration, RandomBlocksAgreeWithExhaustiveSimulation)
{
    constexpr int blocks = 40;
    struct Case {
        unsigned seed;
        std::vector<std::string> options;
    };
    const Case cases[] = {{1, {"-A"}}, {2, {"-A"}}, {3, {"-A"}}, {4, {"-A", "--random"}}, {5, {"-A", "--fill", "0"}}};
    for (const auto& [seed, options] : cases) {
        const std::string text = random_blocks(seed, blocks);
        std::string dir;
        auto generated = fault_results(generate(text, dir, options));
        ASSERT_FALSE(generated.empty()) << "seed " << seed;
        auto exhaustive = fault_results(fault_simulate(text, every_combination(block_inputs, blocks)));
        auto confirmed = fault_results(fault_simulate(text, read_file(dir + "/t.vec")));
        int untestable = 0;
        for (const auto& [fault, result] : generated) {
            EXPECT_EQ(result == "untestable", exhaustive[fault] == "undetected") << "seed " << seed << ": " << fault;
            EXPECT_EQ(confirmed[fault], result == "untestable" ? "undetected" : result) << "seed " << seed << ": " << fault;
            untestable += result == "untestable";
        }
        // Chance makes some: the check above must have met both kinds.
        EXPECT_GT(untestable, 0) << "seed " << seed;
    }
}

// No vector can go without losing a detected fault, and the same input
// gives the same vectors, with threads too: c432 takes several runs, of
// which three at once leave some unused; c5315 takes two, the second's
// set reduced by local search.
TEST_F(TestGeneration, CompactedSetHasNoRemovableVectorAndIsRepeatable)
{
    for (const char* circuit : {"c432", "c5315"}) {
        std::string text = convert(std::string(ISCAS_DIR "/") + circuit + ".bench");
        std::string dir, again, threaded;
        std::string report = generate(text, dir);
        generate(text, again);
        std::string threaded_report = generate(text, threaded, {"-A", "--threads", "3"});
        std::string file = read_file(dir + "/t.vec");
        EXPECT_EQ(read_file(again + "/t.vec"), file) << circuit;
        EXPECT_EQ(read_file(threaded + "/t.vec"), file) << circuit;
        auto without_cpu = [](const std::string& text) { return text.substr(0, text.find("CPU seconds")); };
        EXPECT_EQ(without_cpu(threaded_report), without_cpu(report)) << circuit;
        Lines vectors;
        for (const std::string& line : lines_of(file))
            if (!line.empty() && line[0] != '*') vectors.push_back(line);
        ASSERT_EQ(std::to_string(vectors.size()), summary_value(report, "vectors")) << circuit;
        RunResult made;
        std::string sim = run(text, {"-F"}, made) + "/t";
        std::string whole = summary_value(run_program({sim}, file).out, "coverage");
        for (std::size_t drop = 0; drop < vectors.size(); ++drop) {
            std::string fewer;
            for (std::size_t v = 0; v < vectors.size(); ++v)
                if (v != drop) fewer += vectors[v] + "\n";
            EXPECT_NE(summary_value(run_program({sim}, fewer).out, "coverage"), whole) << circuit << " vector " << drop;
        }
    }
}

// Full scan: each pattern's expected outputs and scan-out state are what
// the circuit rewritten in scan form (flip-flop outputs as inputs, their
// next states as outputs) computes in the normal simulator.
TEST_F(TestGeneration, ScanPatternsMatchTheScanFormCircuit)
{
    const std::string text = " circuit sq\n inputs d, c, j, k\n outputs y, w\n"
                             "f1: dff (d,c),q\ng1: xor (q,j),t\nf2: jkff (j,t,c),(p,pn)\n"
                             "g2: nand (pn,q,k),y\ng3: xor (p,d),w\n endcircuit\n";
    // The same logic with the states as inputs and the updates as gates.
    const std::string scan_form =
        " circuit sf\n inputs d, c, j, k, q, p\n outputs y, w, q1, p1\n"
        "g1: xor (q,j),t\nn1: not p,pn\ng2: nand (pn,q,k),y\ng3: xor (p,d),w\n"
        "a1: and (d,c),x1\nnc: not c,cn\na2: and (q,cn),x2\no1: or (x1,x2),q1\n"
        "nt: not t,tn\nb1: and (pn,j,c),x3\nb2: or (tn,cn),x4\nb3: and (p,x4),x5\no2: or (x3,x5),p1\n endcircuit\n";
    std::string dir;
    std::string report = generate(text, dir);
    EXPECT_EQ(summary_value(report, "aborted"), "0");
    ASSERT_TRUE(fs::exists(dir + "/t.stil"));
    EXPECT_EQ(read_file(dir + "/t.stil").rfind("STIL 1.0;", 0), 0u);
    EXPECT_FALSE(fs::exists(dir + "/t.vec"));
    std::string vectors, expected;
    for (const std::string& line : lines_of(read_file(dir + "/t.pat"))) {
        if (line[0] == '*') continue;
        std::istringstream words(line);
        std::string number, scan_in, inputs, outputs, scan_out;
        words >> number >> scan_in >> inputs >> outputs >> scan_out;
        std::string fields = inputs + scan_in, out = outputs + scan_out;
        for (std::size_t i = 0; i < fields.size(); ++i) vectors += fields.substr(i, 1) + (i + 1 < fields.size() ? " " : "\n");
        expected += out;
    }
    ASSERT_FALSE(vectors.empty());
    RunResult made;
    std::string sim = run(scan_form, {}, made) + "/t";
    ASSERT_EQ(made.status, 0) << made.err;
    std::string simulated;
    // The simulator prints the four outputs of each vector, comma-separated.
    for (const std::string& line : lines_of(run_program({sim}, vectors).out))
        for (char ch : line)
            if (ch != ',') simulated += ch;
    EXPECT_EQ(simulated, expected);
}

// Slices classify their share of the classes; merging their vectors gives
// the classification of the whole run, and the -F simulator agrees.
TEST_F(TestGeneration, SlicesMergeIntoTheWholeClassification)
{
    std::string text = convert(ISCAS_DIR "/c880.bench");
    std::string whole_dir;
    auto whole = fault_results(generate(text, whole_dir));
    std::string dir;
    std::map<std::string, std::string> sliced;
    std::vector<std::string> merge{"-A"};
    for (int k = 1; k <= 3; ++k) {
        RunResult r;
        dir = run(text, {"-A", "--slice", std::to_string(k) + "/3"}, r);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto& [fault, result] : fault_results(r.out)) EXPECT_TRUE(sliced.emplace(fault, result).second) << fault;
        fs::copy_file(dir + "/t." + std::to_string(k) + ".vec", tmp_.path() + "/part" + std::to_string(k) + ".vec");
        merge.insert(merge.end(), {"--merge", tmp_.path() + "/part" + std::to_string(k) + ".vec"});
    }
    EXPECT_EQ(sliced.size(), whole.size());
    std::string merged_dir;
    auto merged = fault_results(generate(text, merged_dir, merge));
    ASSERT_EQ(merged.size(), whole.size());
    auto simulated = fault_results(fault_simulate(text, read_file(merged_dir + "/t.vec")));
    for (const auto& [fault, result] : whole) {
        EXPECT_EQ(merged[fault].substr(0, 8), result.substr(0, 8)) << fault;
        EXPECT_EQ(simulated[fault], merged[fault] == "untestable" ? "undetected" : merged[fault]) << fault;
    }
}

// Declared stuck-at faults are the list, in their order; other kinds are
// named once on standard error and left out.
TEST_F(TestGeneration, DeclaredFaultsAreTheList)
{
    std::string text = consensus;
    text.insert(text.find(" endcircuit"), " fault g4, o1, sa0\n fault g1, i1, wil\n fault g6, i2, sa1\n fault g3, i1, wil\n");
    RunResult r;
    std::string dir = run(text, {"-A"}, r);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Faults of kind WIL are not simulated\n");
    Lines report = lines_of(r.out);
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report[0], "g4 o1 SA0 untestable net r");
    EXPECT_EQ(report[1], "g6 i2 SA1 detected 0 net c");
    EXPECT_EQ(report[2], "faults listed 2");
}

TEST_F(TestGeneration, CircuitsItCannotTargetAreRefusedAndNothingIsWritten)
{
    for (const UnsupportedCircuit& c : unsupported_circuits()) {
        RunResult r;
        std::string dir = run(c.text, {"-A"}, r);
        EXPECT_EQ(r.status, 100) << c.what;
        EXPECT_NE(r.err.find(std::string("Test generation does not handle gate ") + c.gate + ":"), std::string::npos)
            << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << c.what;  // t.ckt only
    }
}

TEST_F(TestGeneration, OptionValuesOutOfRangeGiveTheUsage)
{
    const std::vector<std::vector<std::string>> bad = {
        {"-A", "--slice", "5/4"}, {"-A", "--slice", "0/3"}, {"-A", "--slice", "2"},  {"-A", "--conflicts", "-1"},
        {"-A", "--fill", "x"},    {"-A", "--seed", "-3"},   {"-A", "--bogus"},       {"-A", "--slice"},
        {"-A", "--threads", "-1"}, {"-A", "--threads", "two"},
    };
    for (const auto& options : bad) {
        RunResult r;
        std::string dir = run(planted, options, r);
        EXPECT_EQ(r.status, 2) << options[1];
        EXPECT_NE(r.err.find("usage: cktfunc -A"), std::string::npos) << options[1];
        EXPECT_FALSE(fs::exists(dir + "/t.vec")) << options[1];
    }
}

}  // namespace
