// Waveform dumps of the generated simulators: the file that "--vcd FILE"
// writes is read back, converted by GTKWave's vcd2fst and back again, and
// its values at every time are compared with the printed output lines and
// between the two programs and cktfunc -O's simulator of 64 vectors per pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cgen/vcd.h"
#include "model/globals.h"
#include "support/parse_support.h"
#include "support/refeval.h"
#include "support/run.h"
#include "support/vcdread.h"

namespace {

// func_bits is cktfunc -O on a circuit of one-bit gates: the simulator of
// 64 vectors per pass.
enum class Sim { func, event, func_bits };

const char* compiler(Sim sim) { return sim == Sim::event ? CKTEVENT_PATH : CKTFUNC_PATH; }
const char* program_name(Sim sim) { return sim == Sim::event ? "cktevent" : "cktfunc"; }

// Names of the top circuit and its ports, as the dump shows them.
struct Ports {
    std::string top;
    std::vector<std::string> inputs, outputs;
};

Ports ports_of(const std::string& description)
{
    ParseOutcome parsed = parse_and_fix_wires(description);
    EXPECT_EQ(parsed.cktbad, 0) << parsed.messages;
    Ports p;
    network* nw = nwhead;
    p.top = nw->name();
    for (int i = 0; i < nw->input_count; ++i) p.inputs.push_back(nw->inputs()[i]->name());
    for (int i = 0; i < nw->output_count; ++i) p.outputs.push_back(nw->outputs()[i]->name());
    return p;
}

std::vector<std::string> split(const std::string& text, const std::string& separators)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : text) {
        if (separators.find(c) == std::string::npos) {
            field += c;
        } else if (!field.empty()) {
            fields.push_back(field);
            field.clear();
        }
    }
    if (!field.empty()) fields.push_back(field);
    return fields;
}

// The lines that are vectors (or results): comment and empty lines are
// not, and a quit line ends the input.
std::vector<std::string> vector_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("quit", 0) == 0) break;
        if (line.empty() || line[0] == '*') continue;
        lines.push_back(line);
    }
    return lines;
}

// A simulator built from a description, run without and with --vcd.
struct DumpRun {
    TempDir dir;
    RunResult compile, plain, dumped;
    std::string vcd_text;
    VcdFile vcd;

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
};

DumpRun build_and_dump(Sim sim, const std::string& description, const std::string& vectors)
{
    DumpRun r;
    write_file(r.path("sim.ckt"), description);
    std::vector<std::string> argv{compiler(sim), "sim.ckt"};
    if (sim == Sim::func_bits) argv.insert(argv.begin() + 1, "-O");
    r.compile = run_program(argv, "", r.dir.path());
    if (!std::filesystem::exists(r.path("sim"))) return r;
    if (sim == Sim::func_bits) {
        EXPECT_NE(read_file(r.path("sim.c")).find("bit-parallel simulator"), std::string::npos);
    }
    r.plain = run_program({r.path("sim")}, vectors, r.dir.path());
    r.dumped = run_program({r.path("sim"), "--vcd", "sim.vcd"}, vectors, r.dir.path());
    if (std::filesystem::exists(r.path("sim.vcd"))) r.vcd_text = read_file(r.path("sim.vcd"));
    r.vcd = read_vcd(r.vcd_text);
    return r;
}

// A port's variable: its name in the safe form, in the top scope.
std::string var_path(const Ports& p, const std::string& name)
{
    return cgen::vcd_safe_name(p.top) + "." + cgen::vcd_safe_name(name);
}

// The dump is well formed, declares every port, and its values at #k are
// the fields of input line k and of output line k.
void expect_dump_matches_output(Sim sim, const DumpRun& r, const Ports& p, const std::string& vectors)
{
    SCOPED_TRACE(program_name(sim));
    ASSERT_EQ(r.compile.status, 0) << r.compile.err;
    ASSERT_TRUE(std::filesystem::exists(r.path("sim"))) << r.compile.err;
    EXPECT_EQ(r.dumped.status, 0) << r.dumped.err;
    EXPECT_EQ(r.dumped.out, r.plain.out) << "--vcd changes the printed output";
    EXPECT_EQ(r.dumped.err, r.plain.err);
    ASSERT_EQ(r.vcd.error, "") << r.vcd_text;
    EXPECT_EQ(r.vcd.timescale, "1ns");
    EXPECT_NE(r.vcd.version.find(program_name(sim)), std::string::npos) << r.vcd.version;
    EXPECT_FALSE(r.vcd.date.empty());
    EXPECT_EQ(r.vcd.repeated, 0) << "a change that repeats the previous value";
    EXPECT_EQ(r.vcd.dumpvars.size(), r.vcd.vars.size()) << "$dumpvars must give every variable once";

    const std::vector<std::string> inputs = vector_lines(vectors), outputs = vector_lines(r.plain.out);
    ASSERT_EQ(inputs.size(), outputs.size());
    ASSERT_FALSE(r.vcd.times.empty());
    EXPECT_EQ(r.vcd.times.front(), 0);
    EXPECT_EQ(r.vcd.times.back(), static_cast<long>(outputs.size())) << "the dump ends after the last vector";

    for (std::size_t k = 0; k < outputs.size(); ++k) {
        std::vector<std::string> out_fields = split(outputs[k], ","), in_fields = split(inputs[k], " \t,");
        ASSERT_EQ(out_fields.size(), p.outputs.size()) << outputs[k];
        for (std::size_t j = 0; j < p.outputs.size(); ++j)
            EXPECT_EQ(r.vcd.value(var_path(p, p.outputs[j]), k), std::stol(out_fields[j], nullptr, 16))
                << "output " << p.outputs[j] << " at #" << k;
        for (std::size_t j = 0; j < p.inputs.size(); ++j) {
            long field = j < in_fields.size() ? std::stol(in_fields[j], nullptr, 16) : 0;
            EXPECT_EQ(r.vcd.value(var_path(p, p.inputs[j]), k), field) << "input " << p.inputs[j] << " at #" << k;
        }
    }
}

// vcd2fst converts the dump without a word, and the dump it converts back
// has the same variables with the same values at every time.
void expect_gtkwave_reads(const DumpRun& r)
{
    RunResult to_fst = run_program({"vcd2fst", "sim.vcd", "sim.fst"}, "", r.dir.path());
    EXPECT_EQ(to_fst.status, 0);
    EXPECT_EQ(to_fst.out + to_fst.err, "");
    RunResult back = run_program({"fst2vcd", "sim.fst"}, "", r.dir.path());
    ASSERT_EQ(back.status, 0) << back.err;
    VcdFile round = read_vcd(back.out);
    ASSERT_EQ(round.error, "") << back.out;
    ASSERT_EQ(round.vars.size(), r.vcd.vars.size());
    for (const VcdVar& v : r.vcd.vars) {
        ASSERT_NE(round.find(v.path), nullptr) << v.path;
        EXPECT_EQ(round.find(v.path)->width, v.width) << v.path;
        for (long t = 0; t < r.vcd.times.back(); ++t)
            EXPECT_EQ(round.value(v.path, t), r.vcd.value(v.path, t)) << v.path << " at #" << t;
    }
}

// Two simulators dump the same variables with the same values.
void expect_same_dumps(const DumpRun& a, const DumpRun& b)
{
    ASSERT_EQ(a.vcd.vars.size(), b.vcd.vars.size());
    ASSERT_EQ(a.vcd.times.back(), b.vcd.times.back());
    for (const VcdVar& v : a.vcd.vars) {
        ASSERT_NE(b.vcd.find(v.path), nullptr) << v.path;
        for (long t = 0; t < a.vcd.times.back(); ++t)
            EXPECT_EQ(a.vcd.value(v.path, t), b.vcd.value(v.path, t)) << v.path << " at #" << t;
    }
}

std::string random_vector_text(const std::string& description, int count, unsigned seed)
{
    std::vector<std::vector<int>> vectors =
        refeval::random_vectors(static_cast<int>(ports_of(description).inputs.size()), count, seed);
    std::string text;
    for (const auto& v : vectors) {
        for (std::size_t i = 0; i < v.size(); ++i) text += (i ? " " : "") + std::to_string(v[i] & 1);
        text += "\n";
    }
    return text;
}

struct DumpCase {
    const char* what;
    std::string description, vectors;
    std::vector<Sim> programs;
};

std::vector<DumpCase> dump_cases()
{
    const std::string adder = read_file(SOURCE_DIR "/examples/adder.ckt");
    RunResult c432 = run_program({TOOLS_DIR "/bench2ckt", ISCAS_DIR "/c432.bench"});
    EXPECT_EQ(c432.status, 0) << c432.err;
    const std::string flipflops =
        "seq: circuit\n inputs d, j, k, c\n outputs q, qn, qj, x, p\n"
        " dff (d,c),(q,qn)\n jkff (j,k,c),qj\n xor (q,qj),x\n and (qn,x),p\n endcircuit\n";
    const std::string counter =
        "ctr: circuit\n inputs d, L, u, k\n outputs q, z\n wire d, width=4\n wire q, width=4\n"
        " counter (d,L,u,k),(q,z),control=(load,count_up),status=all_zero\n endcircuit\n";
    const std::string hierarchy =
        "top: circuit\n inputs a, b, \"c in\"\n outputs y, r, e.l\n"
        "h1: inner (a,b),y\nh2: mid (a,\"c in\"),r\n nand (a,b),e.l\n endcircuit\n"
        "mid: circuit\n inputs p, q\n outputs r\ng: inner (p,q),m\n not m,r\n endcircuit\n"
        "inner: circuit\n inputs x, y\n outputs z\n and (x,y),t\n not t,z\n endcircuit\n";
    return {
        {"hierarchy", hierarchy, "1 1 1\n0 1 0\n1 1 0\n1 0 1\n", {Sim::func, Sim::event}},
        {"example adder", adder, read_file(SOURCE_DIR "/examples/adder.vec"), {Sim::func, Sim::event, Sim::func_bits}},
        {"flip-flops", flipflops,
         "1 0 0 1\n0 1 0 1\n1 1 1 0\n1 1 1 1\n* comment\n\n0 0 1 1\n0 0 0 0\n1 1 0 1\nquit\n1 1 1 1\n",
         {Sim::func, Sim::event}},
        {"counter", counter, "5 1 0 1\n0 0 1 1\n0 0 1 0\n0 0 1 1\nf 1 0 1\n0 0 1 1\n0 0 1 1\n", {Sim::func}},
        {"c432", c432.out, random_vector_text(c432.out, 150, 17), {Sim::func, Sim::event, Sim::func_bits}},
    };
}

TEST(VcdDump, ValuesMatchTheOutputLinesInBothPrograms)
{
    for (const DumpCase& c : dump_cases()) {
        SCOPED_TRACE(c.what);
        const Ports ports = ports_of(c.description);
        std::vector<DumpRun> runs;
        for (Sim sim : c.programs) {
            runs.push_back(build_and_dump(sim, c.description, c.vectors));
            expect_dump_matches_output(sim, runs.back(), ports, c.vectors);
            if (runs.back().vcd.error.empty() && !runs.back().vcd.times.empty()) expect_gtkwave_reads(runs.back());
        }
        for (std::size_t i = 1; i < runs.size(); ++i) {
            SCOPED_TRACE(program_name(c.programs[i]));
            if (!runs[0].vcd.times.empty() && !runs[i].vcd.times.empty()) expect_same_dumps(runs[0], runs[i]);
        }
    }
}

// Flattened names nest as scopes, the active-low suffix stays with its
// name, a name with a blank is written in a safe form, and multi-bit nets
// are one variable of their width.
TEST(VcdDump, ScopesNamesAndWidths)
{
    const std::string description =
        "top: circuit\n inputs a, b, \"my in\", k, m\n outputs y, r, w, e.l, kk, mm\n"
        " wire \"my in\", width=4\n wire v, width=4\n wire w, width=4\n"
        " wire k, width=12\n wire kk, width=12\n wire m, width=32\n wire mm, width=32\n buf k,kk\n buf m,mm\n"
        "h1: inner (a,b),y\nh2: mid (a,b),r\n not \"my in\",v\n buf v,w\n nand (a,b),e.l\n endcircuit\n"
        "mid: circuit\n inputs p, q\n outputs r\ng: inner (p,q),m\n not m,r\n endcircuit\n"
        "inner: circuit\n inputs x, y\n outputs z\n and (x,y),t\n not t,z\n endcircuit\n";
    const std::string vectors = "1 1 5 abc 89abcdef\n* two\n0 1 a 123 ffffffff\n1 1 a 0 0\n";
    DumpRun r = build_and_dump(Sim::func, description, vectors);
    ASSERT_EQ(r.compile.status, 0) << r.compile.err;
    ASSERT_EQ(r.vcd.error, "") << r.vcd_text;
    EXPECT_EQ(r.dumped.out, "0,1,a,0,abc,89abcdef\n* two\n1,0,5,1,123,ffffffff\n0,1,5,0,000,00000000\n");
    struct {
        const char* path;
        int width;
        long at0, at1, at2;
    } vars[] = {
        {"top.a", 1, 1, 0, 1},      {"top.my%20in", 4, 5, 10, 10}, {"top.e.l", 1, 0, 1, 0},
        {"top.v", 4, 10, 5, 5},     {"top.w", 4, 10, 5, 5},        {"top.h1.t", 1, 1, 0, 1},
        {"top.h2.m", 1, 0, 1, 0},   {"top.h2.g.t", 1, 1, 0, 1},    {"top.r", 1, 1, 0, 1},
        {"top.kk", 12, 0xabc, 0x123, 0}, {"top.mm", 32, 0x89abcdef, 0xffffffff, 0},
    };
    for (const auto& v : vars) {
        const VcdVar* found = r.vcd.find(v.path);
        ASSERT_NE(found, nullptr) << v.path << "\n" << r.vcd_text;
        EXPECT_EQ(found->width, v.width) << v.path;
        EXPECT_EQ(r.vcd.value(v.path, 0), v.at0) << v.path;
        EXPECT_EQ(r.vcd.value(v.path, 1), v.at1) << v.path;
        EXPECT_EQ(r.vcd.value(v.path, 2), v.at2) << v.path;
    }
    expect_gtkwave_reads(r);
}

// A missing or unwritable file name stops the simulator before it reads a
// vector; without the argument no file is written.
// A chain of `gates` named gates over eight inputs.
std::string named_chain(int gates)
{
    std::string text = "chain: circuit\n inputs i0, i1, i2, i3, i4, i5, i6, i7\n outputs n" +
                       std::to_string(gates - 1) + "\n nand (i0,i1),n0\n";
    const char* types[] = {"nand", "nor", "and", "or", "xor"};
    for (int k = 1; k < gates; ++k)
        text += std::string(" ") + types[k % 5] + " (n" + std::to_string(k - 1) + ",i" + std::to_string(k % 8) + "),n" +
                std::to_string(k) + "\n";
    return text + " endcircuit\n";
}

// With many nets the default simulator finds its nets' variables by name in
// its own symbol table instead of a table of their addresses: its dump
// equals the event simulator's; stripped of its symbols it refuses --vcd.
TEST(VcdDump, ManyNetsAreFoundInTheSymbolTable)
{
    const std::string description = named_chain(70000);
    const std::string vectors = random_vector_text(description, 12, 5);
    DumpRun func = build_and_dump(Sim::func, description, vectors);
    DumpRun event = build_and_dump(Sim::event, description, vectors);
    EXPECT_NE(read_file(func.path("sim.c")).find("#define VCD_SYMBOLS 70008"), std::string::npos);
    const Ports ports = ports_of(description);
    expect_dump_matches_output(Sim::func, func, ports, vectors);
    expect_dump_matches_output(Sim::event, event, ports, vectors);
    // Both programs number the signals alike: past their $version lines the
    // two dumps are the same text (compared whole: 70 000 variables).
    auto past_version = [](const std::string& vcd) {
        const std::size_t at = vcd.find("$timescale");
        return at == std::string::npos ? std::string() : vcd.substr(at);
    };
    EXPECT_FALSE(past_version(func.vcd_text).empty());
    EXPECT_TRUE(past_version(func.vcd_text) == past_version(event.vcd_text)) << "the dumps differ";

    ASSERT_EQ(run_program({"strip", func.path("sim")}).status, 0);
    RunResult plain = run_program({func.path("sim")}, vectors, func.dir.path());
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, func.plain.out) << "a stripped simulator runs as before without --vcd";
    RunResult refused = run_program({func.path("sim"), "--vcd", "sim.vcd"}, vectors, func.dir.path());
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("--vcd: the nets are not in the program's symbol table (was it stripped?)"),
              std::string::npos)
        << refused.err;
}

TEST(VcdDump, BadArgumentsStopTheRun)
{
    const std::string description = "inv: circuit\n inputs a\n outputs y\n not a,y\n endcircuit\n";
    for (Sim sim : {Sim::func, Sim::event}) {
        DumpRun r = build_and_dump(sim, description, "1\n");
        ASSERT_TRUE(std::filesystem::exists(r.path("sim"))) << r.compile.err;
        struct {
            std::vector<std::string> args;
            std::string message;
        } cases[] = {
            {{"--vcd"}, "--vcd needs a file name"},
            {{"--vcd", "no/such/dir.vcd"}, "no/such/dir.vcd"},
        };
        for (const auto& c : cases) {
            std::vector<std::string> argv{r.path("sim")};
            argv.insert(argv.end(), c.args.begin(), c.args.end());
            RunResult run = run_program(argv, "1\n", r.dir.path());
            EXPECT_EQ(run.status, 2) << c.message;
            EXPECT_EQ(run.out, "") << c.message;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
        std::filesystem::remove(r.path("sim.vcd"));
        run_program({r.path("sim")}, "1\n0\n", r.dir.path());
        for (const auto& entry : std::filesystem::directory_iterator(r.dir.path()))
            EXPECT_NE(entry.path().extension(), ".vcd") << entry.path();
    }
}

}  // namespace
