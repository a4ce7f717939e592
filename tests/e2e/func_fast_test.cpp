// cktfunc -O must print exactly what the default simulator prints: the
// bit-parallel simulator on circuits of one-bit gates (ISCAS-85, random
// networks), the fast main program on every other circuit, and the vector
// format with its edge cases in batches around the 64-vector pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "event_build.h"
#include "func_randnet.h"
#include "support/ccompilers.h"
#include "support/refeval.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

const char* const bit_parallel_mark = "bit-parallel simulator";

struct Built {
    std::string sim;     // the simulator's path; empty when not built
    std::string c_text;  // the generated C file
};

class FastMode : public testing::Test {
protected:
    // Builds `description` with the program under test (cktfunc unless a
    // test sets program_) and the options in a directory of its own.
    Built build(const std::string& name, const std::string& description, const std::vector<std::string>& options)
    {
        std::string dir = dir_ + "/" + std::to_string(builds_++);
        fs::create_directories(dir);
        write_file(dir + "/" + name + ".ckt", description);
        std::vector<std::string> argv{program_};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(name + ".ckt");
        RunResult made = run_program(argv, "", dir);
        EXPECT_EQ(made.status, 0) << name << ": " << made.err;
        std::string sim = dir + "/" + name;
        if (made.status != 0 || !fs::exists(sim)) return {};
        return {sim, read_file(dir + "/" + name + ".c")};
    }

    // Every ISCAS-85 netlist as bench2ckt converts it, by circuit name.
    std::vector<std::pair<std::string, RunResult>> iscas_descriptions(const std::string& converter)
    {
        std::vector<std::pair<std::string, RunResult>> list;
        for (const auto& entry : fs::directory_iterator(ISCAS_DIR)) {
            if (entry.path().extension() != ".bench") continue;
            RunResult converted = run_program({converter, entry.path().string()}, "", dir_);
            EXPECT_EQ(converted.status, 0) << converted.err;
            list.emplace_back(entry.path().stem().string(), converted);
        }
        return list;
    }

    // The default and the -O simulator of one description, with the same
    // extra options.
    struct Pair {
        Built standard, fast;
    };
    Pair build_pair(const std::string& name, const std::string& description, std::vector<std::string> options = {})
    {
        Pair p;
        p.standard = build(name, description, options);
        options.push_back("-O");
        p.fast = build(name, description, options);
        return p;
    }

    // Both simulators print the same text (and the same messages).
    void expect_same(const Pair& p, const std::string& vectors, const std::string& what)
    {
        ASSERT_FALSE(p.standard.sim.empty() || p.fast.sim.empty()) << what;
        RunResult s = run_program({p.standard.sim}, vectors, dir_);
        RunResult f = run_program({p.fast.sim}, vectors, dir_);
        EXPECT_EQ(s.status, 0) << what;
        EXPECT_EQ(f.status, 0) << what;
        EXPECT_EQ(f.out, s.out) << what;
        EXPECT_EQ(f.err, s.err) << what;
    }

    std::string program_ = CKTFUNC_PATH;
    TempDir tmp_;
    const std::string dir_ = tmp_.path();
    int builds_ = 0;
};

std::string lines(const std::vector<std::vector<int>>& vectors)
{
    std::string text;
    for (const auto& v : vectors) text += refeval::vector_line(v) + "\n";
    return text;
}

// `count` vectors of random hexadecimal fields for `fields` inputs, with
// comment and empty lines between them and, when `quit_at` > 0, a quit line
// after that many vectors (after a comment line a quit is only a vector).
std::string batch(int fields, int count, unsigned seed, int quit_at = 0)
{
    std::mt19937 rng(seed);
    std::string text = "* batch of " + std::to_string(count) + "\n";
    for (int k = 0; k < count; ++k) {
        if (k % 7 == 3) text += "* comment before vector " + std::to_string(k) + "\n";
        if (k % 11 == 5) text += "\n";
        if (k % 13 == 8) text += "*\nquit\n";  // read as a vector of zeros
        if (k == quit_at && quit_at > 0) text += "quit and the rest is not read\n";
        for (int i = 0; i < fields; ++i) text += (i ? " " : "") + std::to_string(rng() % 16);
        text += "\n";
    }
    return text + "* last comment\n";
}

// A description of one-bit gates that bit-parallel evaluation takes, with
// constants and gates that read an unconnected net (no code: their outputs
// keep their start values, 1 for the active-low one).
const char* const one_bit_description =
    "bits: circuit\n inputs a, b, c\n outputs y, z, w, v.L, e, n\n"
    " zero z0\n one o1\n wire u, type=no_connect\n"
    " and (a,o1),y\n or (z0,b),z\n xor (a,b,c,o1),w\n and (u,z0),e\n buf e,v.L\n"
    " nor (a,b),t\n xnor (t,c),m\n not m,n\n endcircuit\n";

// Words of several widths (one-bit, 12, 31 and 32 bits) and a bit element.
const char* const word_description =
    "words: circuit\n inputs a, b, c, full\n outputs n, x, h, passed, k\n"
    " wire a, width=8\n wire b, width=12\n wire c, width=31\n wire full, width=32\n wire passed, width=32\n"
    " wire n, width=8\n wire h, width=12\n wire x, width=31\n"
    " not a,n\n buf c,x\n buf b,h\n buf full,passed\n one o\n zero z\n or (z,o),k\n endcircuit\n";

// Flip-flops of every kind; the set-reset one warns on stderr.
const char* const seq_description =
    "seq: circuit\n inputs d, j, k, c, s\n outputs q, qj, qr, x, y\n not c,cn\n dff2 (d,c,cn,s),(q,qn)\n"
    " wire qn, type=no_connect\n jkff (j,k,c),qj\n rsff (j,k),qr\n xor (q,d),x\n nand (x,qj),y\n endcircuit\n";

TEST_F(FastMode, Iscas85UseTheBitParallelSimulator)
{
    std::string converter = std::string(TOOLS_DIR) + "/bench2ckt";
    if (!fs::exists(converter)) GTEST_SKIP() << "bench2ckt is not built yet";
    for (const auto& [name, converted] : iscas_descriptions(converter)) {
        Pair p = build_pair(name, converted.out);
        EXPECT_NE(p.fast.c_text.find(bit_parallel_mark), std::string::npos) << name;
        int n = input_count(converted.out);
        expect_same(p, batch(n, 150, 85, 120) , name);
        expect_same(p, lines(refeval::random_vectors(n, 200, 86)), name);
        if (HasFatalFailure()) return;
    }
}

TEST_F(FastMode, RandomNetworks)
{
    for (unsigned seed = 31; seed <= 34; ++seed) {
        Pair p = build_pair("rnd", random_network(seed, 12, 300));
        EXPECT_NE(p.fast.c_text.find(bit_parallel_mark), std::string::npos);
        expect_same(p, lines(refeval::test_vectors(12, 300, seed)), "seed " + std::to_string(seed));
    }
}

// Circuits the bit-parallel simulator does not take get the standard
// network function with the fast main program.
TEST_F(FastMode, OtherCircuitsKeepTheirNetworkFunction)
{
    const struct {
        const char* name;
        std::string description;
        int fields;
    } cases[] = {
        {"words", word_description, 4},
        {"seq", seq_description, 5},
        {"div",  // a division by zero prints its message between the output lines
         "div: circuit\n inputs n, d\n outputs q, qn\n wire n, width=16\n wire d, width=8\n"
         " wire q, width=8\n wire qn, width=8\n divider (n,d),q\n not q,qn\n endcircuit\n",
         2},
        {"blocks",
         "blocks: circuit\n inputs a, b, ci, l, k, m\n outputs s, co, q, cnt, sel\n wire a, width=8\n wire b, width=8\n"
         " wire s, width=8\n wire q, width=8\n wire sel, width=8\n wire cnt, width=8\n adder (a,b,ci),(s,co),carry=(in,out)\n"
         " register (a,l,k),q\n mux (a,b,m),sel\n counter (b,l,ci,m,k),cnt,control=(load,count_up,count_down)\n"
         " endcircuit\n",
         6},
        {"rom",
         "rom: circuit\n inputs a\n outputs d\n wire a, width=2\n wire d, width=8\n romword 3c\n romword 01\n"
         " romword ff\n romword 80\n endcircuit\n"
         "top: circuit\n inputs a\n outputs d\n wire a, width=2\n wire d, width=8\nr: rom a, d\n endcircuit\n",
         1},
    };
    for (const auto& c : cases) {
        Pair p = build_pair(c.name, c.description);
        EXPECT_EQ(p.fast.c_text.find(bit_parallel_mark), std::string::npos) << c.name;
        expect_same(p, batch(c.fields, 200, 5, 150), c.name);
        if (HasFatalFailure()) return;
    }
}

struct VectorCase {
    std::string what;
    std::string vectors;
};

// The vector format's edge cases, for three-input circuits.
std::vector<VectorCase> vector_edge_cases()
{
    return {
        {"empty input", ""},
        {"quit first", "quit\n1 1 1\n"},
        {"quit after a comment is a vector of zeros", "1 1 1\n* c\nquit\n1 0 1\nquit\n1 1 1\n"},
        {"quit after an empty line is a vector", "1 0 0\n\nquit\n"},
        {"quit mid-batch", "1 1 1\n0 1 0\nquitting\n1 1 1\n"},
        {"last line without a line end", "1 1 1\n0 1 1"},
        {"last comment without a line end", "1 1 1\n* tail"},
        {"missing and extra fields", "1\n1 1\n1 1 1 1 1 1 1 1\n\t 1 \t\n"},
        {"commas and blanks", "1,1,0\n1 , 0 ,1\n,1,\n1,,1\n  ,  ,1\n1 1 ,0\n0 1\t, 1\n"},
        {"non-hex characters count as digit 0", "x1 g 1z\nfe 0x13 G\n12345678901 ABCDEF 7\n1\r\n"},
        {"carriage return ends no field", "1 1 1\r\n"},
        {"zero byte cuts echo and fields", std::string("* a\0b\n1 1\0 1\n0 1 1\n", 19)},
        {"lines of any length", std::string(6000, ' ') + "1 1 1" + std::string(7000, '0') + "\n* " +
                                    std::string(9000, 'c') + "\n" + std::string(5000, '1') + " 1\n"},
        {"batch of 1", batch(4, 1, 1)},
        {"batch of 63", batch(4, 63, 2)},
        {"batch of 64", batch(4, 64, 3)},
        {"batch of 65", batch(4, 65, 4)},
        {"batch of 1000 with quit at 700", batch(4, 1000, 5, 700)},
    };
}

// The vector format's edge cases on a bit-parallel and a word circuit; the
// batches straddle the 64-vector pass.
TEST_F(FastMode, VectorFormatEdgeCases)
{
    const std::vector<VectorCase> cases = vector_edge_cases();
    Pair bits = build_pair("bits", one_bit_description);
    EXPECT_NE(bits.fast.c_text.find(bit_parallel_mark), std::string::npos);
    Pair words = build_pair("words", word_description);
    for (const auto& c : cases) {
        expect_same(bits, c.vectors, std::string("bits: ") + c.what);
        expect_same(words, c.vectors, std::string("words: ") + c.what);
    }
}

// Lines of any length are read whole: fields after thousands of blanks,
// a long last field, a long comment.
TEST_F(FastMode, LinesOfAnyLength)
{
    const std::string long_line = std::string(6000, ' ') + "1 1 1 1 1 1 1 1 1 1" + std::string(7000, '0') + "\n";
    const std::string comment = "* " + std::string(9000, 'c') + "\n";
    const std::string vectors = long_line + comment + long_line;
    const struct {
        const char* name;
        const char* description;
        const char* line;
    } cases[] = {
        {"bits", one_bit_description, "1,1,0,1,0,1\n"},
        {"words", word_description, "fe,00000001,001,00000001,1\n"},
    };
    for (const auto& c : cases) {
        Built fast = build(c.name, c.description, {"-O"});
        ASSERT_FALSE(fast.sim.empty());
        RunResult r = run_program({fast.sim}, vectors, dir_);
        EXPECT_TRUE(r.out == c.line + comment + c.line) << c.name << ": " << r.out.substr(0, 200);
    }
}

// The fast simulators' C text builds under clang-16 and strict gcc (both
// with -O2) and prints what the default simulator prints.
TEST_F(FastMode, BuildsUnderCurrentCompilers)
{
    std::vector<CCompiler> compilers = modern_compilers(true);
    for (CCompiler& c : compilers) c.command.push_back("-O2");
    const std::string vectors = batch(4, 100, 12, 80);
    const struct {
        const char* name;
        const char* description;
    } cases[] = {{"bits", one_bit_description}, {"words", word_description}};
    for (const auto& c : cases) {
        Pair p = build_pair(c.name, c.description);
        ASSERT_FALSE(p.standard.sim.empty() || p.fast.sim.empty()) << c.name;
        RunResult expected = run_program({p.standard.sim}, vectors, dir_);
        expect_builds_alike(c.name, p.fast.c_text, vectors, expected, compilers);
    }
}

// Both -O simulators write the same waveform dump as the default one: the
// fast main program of word circuits, and the 64-vector simulator over
// several batches, a short last one, comment and quit lines between vectors,
// constants, an unconnected net and an active-low output.
TEST_F(FastMode, WaveformDumpIsTheDefaultOne)
{
    const struct {
        const char* name;
        const char* description;
        bool bit_parallel;
        std::string vectors;
    } cases[] = {
        {"words", word_description, false, batch(4, 30, 13)},
        {"bits", one_bit_description, true, batch(3, 150, 21)},
        {"bits", one_bit_description, true, batch(3, 64, 22, 40)},
    };
    for (const auto& c : cases) {
        Pair p = build_pair(c.name, c.description);
        ASSERT_FALSE(p.standard.sim.empty() || p.fast.sim.empty()) << c.name;
        EXPECT_EQ(p.fast.c_text.find(bit_parallel_mark) != std::string::npos, c.bit_parallel) << c.name;
        std::string dumps[2];
        const std::string* sims[2] = {&p.standard.sim, &p.fast.sim};
        for (int k = 0; k < 2; ++k) {
            std::string file = dir_ + "/dump" + std::to_string(k) + ".vcd";
            RunResult r = run_program({*sims[k], "--vcd", file}, c.vectors, dir_);
            EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
            dumps[k] = read_file(file);
            dumps[k].erase(0, dumps[k].find("$version"));  // the run's date differs
        }
        EXPECT_NE(dumps[0].find("$dumpvars"), std::string::npos) << c.name;
        EXPECT_EQ(dumps[1], dumps[0]) << c.name;
    }
}

// -p computes without printing, -r only reads; comment lines are echoed.
TEST_F(FastMode, NoPrintAndReadOnly)
{
    const std::string vectors = batch(4, 100, 9, 90);
    for (const char* option : {"-p", "-r"}) {
        expect_same(build_pair("bits", one_bit_description, {option}), vectors, std::string("bits ") + option);
        expect_same(build_pair("words", word_description, {option}), vectors, std::string("words ") + option);
    }
}

// --threads N: worker processes evaluate groups of batches; the output,
// the comment lines in their places and the warnings are those of one
// process, on every edge case of the vector format, runs of many groups
// and lines longer than a group holds. The other -O simulators take the
// option and keep one process.
// The cases the worker processes must print as one process does: the
// vector format's edge cases, runs of many groups, flawed lines, and lines
// longer than a group holds (the rest of the run is then one process's).
std::vector<VectorCase> threads_cases()
{
    std::vector<VectorCase> cases = vector_edge_cases();
    const std::string huge(3 << 20, ' ');  // more than a group holds
    cases.push_back({"groups of batches, a quit at 4500", batch(3, 5000, 7, 4500)});
    cases.push_back({"flawed lines warn once", "1 1\n1 x 1\n" + batch(3, 3000, 8) + "1 1 z0\n3 3 3\n"});
    cases.push_back({"lines longer than a group",
                     batch(3, 3000, 9) + huge + "1 0 1\n* " + huge + "\n" + batch(3, 100, 10) + "1 x\r\n" + huge + "\n"});
    cases.push_back({"a long last line without its end", batch(3, 70, 11) + huge + "1 1 1"});
    cases.push_back({"a long quit line", "1 1 1\nquit" + huge + "\n1 0 1\n"});
    // "quit" after a comment, an empty or a CR-only line is a vector line
    // of zeros, after a vector line the end: groups begin at every place
    // of the cycle as the first line's length shifts the text.
    std::string cycle;
    for (int k = 0; k < 1500; ++k) cycle += "1 0 1\n*\nquit\n0 1\n\nquit\n1 1 0\r\n\r\nquit\n";
    for (int shift = 0; shift < 32; ++shift)
        cases.push_back({"quit after comments, shifted " + std::to_string(shift),
                         "*" + std::string(shift, '-') + "\n" + cycle + "1 1 1\nquit\n0 0 0\n"});
    return cases;
}

// Input from a file is mapped, from a pipe read; a file may be read from
// an offset (here after a first line the shell has read).
void expect_threads_agree(const std::string& sim, const std::string& dir, const std::vector<VectorCase>& cases)
{
    const std::string after_first_line = "IFS= read -r first; \"$0\" \"$1\"";
    for (const auto& c : cases) {
        RunResult one = run_program({sim}, c.vectors, dir);
        for (const char* threads : {"--threads=2", "--threads=3", "--threads=0"}) {
            RunResult many = run_program({sim, threads}, c.vectors, dir);
            EXPECT_EQ(many.status, one.status) << c.what << ", " << threads;
            EXPECT_TRUE(many.out == one.out) << c.what << ", " << threads << ": " << many.out.substr(0, 300);
            EXPECT_EQ(many.err, one.err) << c.what << ", " << threads;
        }
        RunResult piped = run_program({"sh", "-c", "cat | \"$0\" --threads=2", sim}, c.vectors, dir);
        EXPECT_EQ(piped.status, one.status) << c.what << ", from a pipe";
        EXPECT_TRUE(piped.out == one.out) << c.what << ", from a pipe: " << piped.out.substr(0, 300);
        EXPECT_EQ(piped.err, one.err) << c.what << ", from a pipe";
        RunResult rest_one = run_program({"sh", "-c", after_first_line, sim, "--threads=1"}, c.vectors, dir);
        RunResult rest_many = run_program({"sh", "-c", after_first_line, sim, "--threads=2"}, c.vectors, dir);
        EXPECT_EQ(rest_many.status, rest_one.status) << c.what << ", from an offset";
        EXPECT_TRUE(rest_many.out == rest_one.out) << c.what << ", from an offset: " << rest_many.out.substr(0, 300);
        EXPECT_EQ(rest_many.err, rest_one.err) << c.what << ", from an offset";
    }
}

TEST_F(FastMode, ThreadsPrintWhatOneProcessPrints)
{
    Built bits = build("bits", one_bit_description, {"-O"});
    Built words = build("words", word_description, {"-O"});
    ASSERT_FALSE(bits.sim.empty() || words.sim.empty());
    const std::vector<VectorCase> cases = threads_cases();
    expect_threads_agree(bits.sim, dir_, cases);
    for (const auto& c : cases) {
        RunResult word_run = run_program({words.sim, "--threads", "2"}, c.vectors, dir_);
        EXPECT_TRUE(word_run.out == run_program({words.sim}, c.vectors, dir_).out) << "words: " << c.what;
    }
    // With --vcd the vectors stay on one process: the same dump.
    const std::string vectors = batch(3, 300, 12);
    std::string dumps[2];
    for (int k = 0; k < 2; ++k) {
        std::string file = dir_ + "/threads" + std::to_string(k) + ".vcd";
        std::vector<std::string> argv{bits.sim, "--vcd", file};
        if (k) argv.insert(argv.end(), {"--threads", "2"});
        EXPECT_EQ(run_program(argv, vectors, dir_).status, 0);
        dumps[k] = read_file(file);
        dumps[k].erase(0, dumps[k].find("$version"));
    }
    EXPECT_EQ(dumps[1], dumps[0]);
    // Output into a pipe closed early ends the run as it ends one process:
    // quietly.
    RunResult cut = run_program({"sh", "-c", "\"$0\" --threads=2 | head -n 1", bits.sim}, batch(3, 200000, 13), dir_);
    EXPECT_EQ(cut.status, 0);
    EXPECT_EQ(cut.err, "");
    EXPECT_EQ(cut.out, "* batch of 200000\n");
    const std::vector<std::string> wrong[] = {
        {"--threads"}, {"--threads", "x"}, {"--threads", "-1"}, {"--threads=1025"}, {"--threads", "2k"}, {"--threads="}};
    for (const auto& args : wrong) {
        for (const std::string& sim : {bits.sim, words.sim}) {
            std::vector<std::string> argv{sim};
            argv.insert(argv.end(), args.begin(), args.end());
            RunResult r = run_program(argv, "1 1 1\n", dir_);
            std::string name = fs::path(sim).filename().string();
            EXPECT_EQ(r.status, 2) << args.back();
            EXPECT_EQ(r.out, "") << args.back();
            EXPECT_EQ(r.err, name + ": --threads needs a number of threads from 0 (one per core) to 1024\nusage: " + name +
                                 " [--vcd FILE] [--threads N] < VECTORS\n")
                << args.back();
        }
    }
}

// An ISCAS-85 circuit on random vectors, many groups: the same lines with
// any number of workers.
TEST_F(FastMode, ThreadsOnIscas85)
{
    std::string converter = std::string(TOOLS_DIR) + "/bench2ckt";
    if (!fs::exists(converter)) GTEST_SKIP() << "bench2ckt is not built yet";
    RunResult converted = run_program({converter, std::string(ISCAS_DIR) + "/c880.bench"}, "", dir_);
    ASSERT_EQ(converted.status, 0);
    Built fast = build("c880", converted.out, {"-O"});
    ASSERT_FALSE(fast.sim.empty());
    const std::string vectors = lines(refeval::random_vectors(input_count(converted.out), 20000, 87));
    RunResult one = run_program({fast.sim}, vectors, dir_);
    ASSERT_EQ(one.status, 0);
    for (const char* threads : {"2", "5"}) {
        RunResult many = run_program({fast.sim, "--threads", threads}, vectors, dir_);
        EXPECT_EQ(many.status, 0);
        EXPECT_TRUE(many.out == one.out) << threads;
    }
}

// cktevent -O: the same threaded code with the fast main program prints
// what the default event-driven simulator prints.
// One-bit gates of every kind the event-driven simulator takes, with a
// fan-out net and an active-low output.
const char* const event_bits_description =
    "bits: circuit\n inputs a, b, c\n outputs y, z, w, v.L, n\n"
    " and (a,b),y\n or (b,c),z\n xor (a,b,c),w\n not y,v.L\n"
    " nor (a,b),t\n xnor (t,c),m\n nand (m,a),k\n not k,n\n endcircuit\n";

// Declared widths of 8 and 32 bits on the event-driven simulator's gates:
// refused, as its threaded code keeps one bit per net.
const char* const wide_event_description =
    "wide: circuit\n inputs a, b, c\n outputs n, m, y\n wire a, width=8\n wire n, width=8\n"
    " wire b, width=32\n wire m, width=32\n not a,n\n not b,m\n or (c,c),y\n endcircuit\n";

class EventFastMode : public FastMode {
protected:
    EventFastMode() { program_ = CKTEVENT_PATH; }
};

TEST_F(EventFastMode, Iscas85)
{
    std::string converter = std::string(TOOLS_DIR) + "/bench2ckt";
    if (!fs::exists(converter)) GTEST_SKIP() << "bench2ckt is not built yet";
    for (const auto& [name, converted] : iscas_descriptions(converter)) {
        Pair p = build_pair(name, converted.out, {"-c"});  // gate counts on stderr too
        int n = input_count(converted.out);
        expect_same(p, batch(n, 100, 85, 80), name);
        expect_same(p, lines(refeval::random_vectors(n, 200, 86)), name);
        if (HasFatalFailure()) return;
    }
}

TEST_F(EventFastMode, CircuitsAndVectorFormat)
{
    const struct {
        const char* name;
        const char* description;
        int fields;
    } circuits[] = {
        {"bits", event_bits_description, 3},
        {"seq", seq_description, 5},
    };
    std::vector<VectorCase> cases = vector_edge_cases();
    cases.push_back({"all ones", "ffffffff ffffffff ffffffff ffffffff ffffffff\n7fffffff 80000000 1 2 3\n"});
    for (const auto& c : circuits) {
        Pair p = build_pair(c.name, c.description);
        expect_same(p, batch(c.fields, 300, 7, 250), c.name);
        for (const auto& v : cases) expect_same(p, v.vectors, std::string(c.name) + ": " + v.what);
        if (HasFatalFailure()) return;
    }
}

// A net wider than one bit would be simulated as its lowest bit: both
// simulators are refused, naming the net, its width and line.
TEST_F(EventFastMode, WideNetsAreRefused)
{
    write_file(dir_ + "/wide.ckt", wide_event_description);
    for (const char* option : {"-c", "-O"}) {
        RunResult made = run_program({program_, option, "wide.ckt"}, "", dir_);
        EXPECT_EQ(made.status, 100) << option;
        EXPECT_EQ(made.err,
                  "NW wide, signal a (line 2) is 8 bits wide: cktevent simulates one-bit nets, cktfunc simulates words\n")
            << option;
        EXPECT_FALSE(fs::exists(dir_ + "/wide")) << option;
    }
}

// -p computes without printing, -r only reads, -c counts gates; --vcd
// writes the same waveform dump.
TEST_F(EventFastMode, OptionsAndWaveformDump)
{
    const std::string vectors = batch(5, 120, 9, 100);
    for (const char* option : {"-p", "-r", "-c"}) {
        expect_same(build_pair("seq", seq_description, {option}), vectors, std::string("seq ") + option);
    }
    Pair p = build_pair("seq", seq_description);
    ASSERT_FALSE(p.standard.sim.empty() || p.fast.sim.empty());
    EXPECT_EQ(p.fast.c_text.find("getvec"), std::string::npos);
    std::string dumps[2];
    const std::string* sims[2] = {&p.standard.sim, &p.fast.sim};
    for (int k = 0; k < 2; ++k) {
        std::string file = dir_ + "/event" + std::to_string(k) + ".vcd";
        RunResult r = run_program({*sims[k], "--vcd", file}, vectors, dir_);
        EXPECT_EQ(r.status, 0) << r.err;
        dumps[k] = read_file(file);
        dumps[k].erase(0, dumps[k].find("$version"));  // the run's date differs
    }
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[1], dumps[0]);
}

// A circuit of one-bit gates without unconnected or active-low nets: with
// -O each batch of vectors goes through the threaded code or through one
// bit-parallel pass, whichever the batch's changes make cheaper.
const char* const mixed_description =
    "mixed: circuit\n inputs a, b, c, d\n outputs y, z, w, n\n"
    " and (a,b),y\n or (b,c),z\n xor (a,b,c),w\n nor (a,b),t\n xnor (t,c,d),m\n nand (m,a),k\n not k,n\n"
    " endcircuit\n";

// Constant nets read by gates and constant outputs (a squarer's bit 1 is
// always 0): the word pass starts from the same constants as the threaded
// code.
const char* const mixed_constants_description =
    "konst: circuit\n inputs a, b, c\n outputs y, z, q, u\n zero q\n one p\n zero h\n"
    " and (a,p),y\n or (b,h),t\n xor (t,c,p),z\n nor (h,a),r\n nand (r,p,c),u\n endcircuit\n";
const char* const mixed_mark = "one bit-parallel pass";

// Quiet stretches (the same vector again: the threaded code) and busy ones
// (one field or every field drawn anew: mostly the word pass), with fields
// of any hexadecimal value: any new value toggles a one-bit input of the
// event-driven simulator, whatever its last digit.
std::string quiet_and_busy(int fields, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<unsigned> values(static_cast<std::size_t>(fields), 0);
    std::string text = "* quiet and busy\n";
    for (int stretch = 0; stretch < 9; ++stretch) {
        int count = 40 + static_cast<int>(rng() % 60);
        for (int k = 0; k < count; ++k) {
            if (stretch % 3 == 1) values[rng() % values.size()] = rng() % 16;
            if (stretch % 3 == 2)
                for (unsigned& v : values) v = rng() % 16;
            if (k % 17 == 9) text += "* comment in stretch " + std::to_string(stretch) + "\n";
            for (std::size_t i = 0; i < values.size(); ++i) text += (i ? " " : "") + std::to_string(values[i]);
            text += "\n";
        }
    }
    return text;
}

TEST_F(EventFastMode, MixedSimulationOnOneBitGates)
{
    Pair p = build_pair("mixed", mixed_description);
    ASSERT_FALSE(p.fast.sim.empty());
    EXPECT_NE(p.fast.c_text.find(mixed_mark), std::string::npos);
    expect_same(p, quiet_and_busy(4, 1), "mixed");
    expect_same(p, batch(4, 300, 7, 250), "mixed batch");
    for (const auto& v : vector_edge_cases()) expect_same(p, v.vectors, std::string("mixed: ") + v.what);
    expect_same(build_pair("mixed", mixed_description, {"-p"}), quiet_and_busy(4, 2), "mixed -p");

    // Current compilers, strict and optimising, build the same simulator.
    RunResult expected = run_program({p.standard.sim}, quiet_and_busy(4, 4), dir_);
    expect_builds_alike("mixed", p.fast.c_text, quiet_and_busy(4, 4), expected, event_compilers());

    // The waveform dump reads the threaded code's records: the same dump.
    std::string dumps[2];
    const std::string* sims[2] = {&p.standard.sim, &p.fast.sim};
    for (int k = 0; k < 2; ++k) {
        std::string file = dir_ + "/mixed" + std::to_string(k) + ".vcd";
        RunResult r = run_program({*sims[k], "--vcd", file}, quiet_and_busy(4, 3), dir_);
        EXPECT_EQ(r.status, 0) << r.err;
        dumps[k] = read_file(file);
        dumps[k].erase(0, dumps[k].find("$version"));
    }
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[1], dumps[0]);

    Pair constants = build_pair("konst", mixed_constants_description);
    EXPECT_NE(constants.fast.c_text.find(mixed_mark), std::string::npos);
    expect_same(constants, quiet_and_busy(3, 5), "constants");
    expect_same(constants, batch(3, 300, 8, 250), "constants batch");

    // Circuits that the word pass does not take, and gate counting, keep the
    // threaded code alone.
    EXPECT_EQ(build("bits", event_bits_description, {"-O"}).c_text.find(mixed_mark), std::string::npos);
    EXPECT_EQ(build("mixed", mixed_description, {"-O", "-c"}).c_text.find(mixed_mark), std::string::npos);
}

TEST_F(EventFastMode, MixedSimulationOnRandomNetworks)
{
    for (unsigned seed = 41; seed <= 44; ++seed) {
        Pair p = build_pair("rnd", random_network(seed, 12, 300));
        EXPECT_NE(p.fast.c_text.find(mixed_mark), std::string::npos);
        expect_same(p, quiet_and_busy(12, seed), "seed " + std::to_string(seed));
    }
}

// --threads N on the mixed simulation: a group's bits depend on every
// field before it (a changed field toggles its input), carried from group
// to group; the output is one process's on every case, multi-digit fields
// included, and circuits without the mixed simulation keep one process.
TEST_F(EventFastMode, ThreadsPrintWhatOneProcessPrints)
{
    const char* const mixed_description =
        "ebits: circuit\n inputs a, b, c\n outputs y, z, w, n\n"
        " and (a,b),y\n or (b,c),z\n xor (a,b,c),w\n"
        " nor (a,b),t\n xnor (t,c),m\n nand (m,a),k\n not k,n\n endcircuit\n";
    Built mixed = build("ebits", mixed_description, {"-O"});
    Built plain = build("bits", event_bits_description, {"-O"});
    ASSERT_FALSE(mixed.sim.empty() || plain.sim.empty());
    EXPECT_NE(mixed.c_text.find("one bit-parallel pass"), std::string::npos);
    std::vector<VectorCase> cases = threads_cases();
    cases.push_back({"toggles across groups", batch(3, 9000, 13)});
    expect_threads_agree(mixed.sim, dir_, cases);
    for (const auto& c : cases) {
        RunResult plain_run = run_program({plain.sim, "--threads", "2"}, c.vectors, dir_);
        EXPECT_TRUE(plain_run.out == run_program({plain.sim}, c.vectors, dir_).out) << "no mixed: " << c.what;
    }
}

TEST_F(EventFastMode, MixedSimulationOnIscas85)
{
    std::string converter = std::string(TOOLS_DIR) + "/bench2ckt";
    if (!fs::exists(converter)) GTEST_SKIP() << "bench2ckt is not built yet";
    for (const auto& [name, converted] : iscas_descriptions(converter)) {
        Pair p = build_pair(name, converted.out);
        EXPECT_NE(p.fast.c_text.find(mixed_mark), std::string::npos) << name;
        expect_same(p, quiet_and_busy(input_count(converted.out), 12), name);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
