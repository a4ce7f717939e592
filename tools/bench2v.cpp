// bench2v: converts an ISCAS .bench netlist to a structural Verilog module
// with the same port order, or writes a test bench for it that reads the
// project's vector text and prints the same output text as the generated
// simulators.
//
// A netlist with DFFs gets the last input "clock", as bench2ckt gives it,
// and one more port "step": each DFF loads its input at a rising step while
// clock is 1, and the Icarus bench raises step after printing a vector's
// outputs, so a vector is one simulation step as in the simulators. The
// Verilator harness takes combinational netlists only.
//
//   bench2v FILE.bench             the Verilog module
//   bench2v --icarus FILE.bench    an Icarus Verilog test bench module `tb`
//   bench2v --verilator FILE.bench a C++ main for the Verilated model `Vdut`
//
// The module is named after the file (c432.bench gives c432). Net names
// that are not plain identifiers, or that are Verilog or C++ words, are
// renamed consistently in all three outputs.
#include "bench_netlist.h"
#include "cmd/compiler/usage.h"

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace {

const std::map<std::string, std::string> verilog_primitive = {
    {"AND", "and"}, {"NAND", "nand"}, {"OR", "or"},    {"NOR", "nor"},
    {"NOT", "not"}, {"BUFF", "buf"},  {"BUF", "buf"},  {"XOR", "xor"},
    {"XNOR", "xnor"}};

// Words that cannot name a port in Verilog or in the C++ of a Verilated model.
const std::set<std::string> reserved = {
    "always", "and", "assign", "begin", "buf", "bufif0", "bufif1", "case", "casex", "casez",
    "cmos", "deassign", "default", "defparam", "disable", "edge", "else", "end", "endcase",
    "endfunction", "endmodule", "endprimitive", "endspecify", "endtable", "endtask", "event",
    "for", "force", "forever", "fork", "function", "highz0", "highz1", "if", "initial", "inout",
    "input", "integer", "join", "large", "macromodule", "medium", "module", "nand", "negedge",
    "nmos", "nor", "not", "notif0", "notif1", "or", "output", "parameter", "pmos", "posedge",
    "primitive", "pull0", "pull1", "pulldown", "pullup", "rcmos", "real", "realtime", "reg",
    "release", "repeat", "rnmos", "rpmos", "rtran", "rtranif0", "rtranif1", "scalared", "signed",
    "small", "specify", "specparam", "strong0", "strong1", "supply0", "supply1", "table", "task",
    "time", "tran", "tranif0", "tranif1", "tri", "tri0", "tri1", "triand", "trior", "trireg",
    "unsigned", "vectored", "wait", "wand", "weak0", "weak1", "while", "wire", "wor", "xnor",
    "xor", "logic", "bit", "byte", "int", "shortint", "longint", "string", "class", "final",
    "auto", "bool", "break", "char", "const", "continue", "delete", "do", "double", "enum",
    "extern", "float", "goto", "inline", "long", "new", "private", "protected", "public",
    "return", "short", "sizeof", "static", "struct", "switch", "this", "throw", "try",
    "typedef", "union", "virtual", "void", "volatile", "eval", "final", "tb", "dut", "top"};

bool plain_identifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0]))))
        return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_') return false;
    return reserved.count(name) == 0;
}

[[noreturn]] void die(const std::string& message) {
    std::cerr << "bench2v: " << message << "\n";
    std::exit(1);
}

// Checks that the netlist is combinational and fully connected: every gate
// type known, one driver per net, every read net driven, ports distinct.
void check(const bench::Netlist& nl, bool flipflops_allowed) {
    std::set<std::string> driven(nl.inputs.begin(), nl.inputs.end());
    if (driven.size() != nl.inputs.size()) die("an input is declared twice");
    for (const auto& g : nl.gates) {
        const std::string where = "line " + std::to_string(g.line) + ": ";
        if (g.kind == "DFF" && !flipflops_allowed)
            die(where + "DFF is not supported by the Verilator harness");
        if (g.kind != "DFF" && !verilog_primitive.count(g.kind)) die(where + "unknown gate type " + g.kind);
        if ((g.kind == "NOT" || g.kind == "BUFF" || g.kind == "BUF" || g.kind == "DFF") && g.inputs.size() != 1)
            die(where + g.kind + " takes one input");
        if (!driven.insert(g.output).second) die(where + g.output + " has two drivers");
    }
    for (const auto& g : nl.gates)
        for (const auto& in : g.inputs)
            if (!driven.count(in))
                die("line " + std::to_string(g.line) + ": " + in + " is read but never driven");
    std::set<std::string> outs;
    const std::set<std::string> ins(nl.inputs.begin(), nl.inputs.end());
    for (const auto& o : nl.outputs) {
        if (!driven.count(o)) die("output " + o + " is never driven");
        if (ins.count(o)) die(o + " is both an input and an output");
        if (!outs.insert(o).second) die("output " + o + " is declared twice");
    }
    if (nl.inputs.empty() || nl.outputs.empty()) die("the netlist needs inputs and outputs");
}

// Maps every net name to a Verilog identifier usable from C++ as well.
class Names {
  public:
    explicit Names(const bench::Netlist& nl) {
        std::set<std::string> taken;
        const auto all = [&](auto visit) {
            for (const auto& n : nl.inputs) visit(n);
            for (const auto& g : nl.gates) visit(g.output);
        };
        all([&](const std::string& n) {
            if (plain_identifier(n)) taken.insert(n);
        });
        int next = 0;
        all([&](const std::string& n) {
            if (map_.count(n)) return;
            if (plain_identifier(n)) {
                map_[n] = n;
                return;
            }
            std::string fresh;
            do fresh = "net_" + std::to_string(next++);
            while (taken.count(fresh));
            taken.insert(fresh);
            map_[n] = fresh;
        });
    }
    const std::string& operator()(const std::string& name) const { return map_.at(name); }

  private:
    std::map<std::string, std::string> map_;
};

bool has_flipflops(const bench::Netlist& nl) {
    return std::any_of(nl.gates.begin(), nl.gates.end(), [](const bench::Gate& g) { return g.kind == "DFF"; });
}

// The step port of a netlist with flip-flops, as ", step".
std::string step_port(const bench::Netlist& nl) { return has_flipflops(nl) ? ", step" : ""; }

std::string join(const std::vector<std::string>& items, const Names& names, const char* sep) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) text += (k ? sep : "") + names(items[k]);
    return text;
}

void write_module(std::ostream& out, const bench::Netlist& nl, const Names& names,
                  const std::string& module) {
    out << "// " << module << ": " << nl.gates.size() << " gates, written by bench2v\n";
    out << "module " << module << "(" << join(nl.inputs, names, ", ") << ", "
        << join(nl.outputs, names, ", ") << step_port(nl) << ");\n";
    out << "  input " << join(nl.inputs, names, ", ") << step_port(nl) << ";\n";
    out << "  output " << join(nl.outputs, names, ", ") << ";\n";
    const std::set<std::string> outs(nl.outputs.begin(), nl.outputs.end());
    for (const auto& g : nl.gates) {
        if (g.kind == "DFF")
            out << "  reg " << names(g.output) << " = 0;\n";
        else if (!outs.count(g.output))
            out << "  wire " << names(g.output) << ";\n";
    }
    int k = 0;
    for (const auto& g : nl.gates) {
        if (g.kind == "DFF")
            out << "  always @(posedge step) if (clock) " << names(g.output) << " <= " << names(g.inputs[0])
                << ";\n";
        else
            out << "  " << verilog_primitive.at(g.kind) << " g" << k++ << "(" << names(g.output) << ", "
                << join(g.inputs, names, ", ") << ");\n";
    }
    out << "endmodule\n";
}

// Characters the Icarus bench reads per line: room for fields of up to
// three digits. Icarus works on the whole line register at every step, so
// a register sized for the circuit keeps the bench's own cost low; longer
// lines are split, as the generated simulators split lines at 4999.
std::size_t line_chars(std::size_t inputs) { return 4 * inputs + 80; }

// Icarus test bench: $fgets one line from standard input; '*' lines and
// empty lines are echoed; "quit", end of input or a last line without a
// line end stop; otherwise one hexadecimal field per input is scanned, the
// inputs set, and after one time step the outputs printed as %x with commas.
// $sscanf separates fields at blanks and tabs only: a comma between fields,
// which the generated simulators accept, ends the scan here.
void write_icarus_bench(std::ostream& out, const bench::Netlist& nl, const Names& names,
                        const std::string& module) {
    const std::size_t n = nl.inputs.size();
    out << "// Test bench for " << module << ", written by bench2v\n";
    out << "module tb;\n";
    out << "  reg " << join(nl.inputs, names, ", ") << step_port(nl) << ";\n";
    out << "  wire " << join(nl.outputs, names, ", ") << ";\n";
    out << "  reg [31:0] ";
    for (std::size_t k = 0; k < n; ++k) out << (k ? ", " : "") << "f" << k;
    out << ";\n";
    out << "  reg [8*" << line_chars(n) << "-1:0] line;\n  integer len, fields;\n";
    out << "  " << module << " dut(" << join(nl.inputs, names, ", ") << ", "
        << join(nl.outputs, names, ", ") << step_port(nl) << ");\n";
    out << "  initial begin\n";
    if (has_flipflops(nl)) out << "    step = 0;\n";
    out << "    len = $fgets(line, 32'h8000_0000);\n";
    out << "    while (len > 0 && line[7:0] == 8'h0a && !(len >= 5 && line[8*len-1 -: 32] == "
           "\"quit\")) begin\n";
    out << "      if (len == 1 || line[8*len-1 -: 8] == \"*\")\n";
    out << "        $write(\"%0s\", line);\n";
    out << "      else begin\n        ";
    for (std::size_t k = 0; k < n; ++k) out << (k ? " " : "") << "f" << k << " = 0;";
    out << "\n        fields = $sscanf(line, \"";
    for (std::size_t k = 0; k < n; ++k) out << (k ? " " : "") << "%h";
    out << "\"";
    for (std::size_t k = 0; k < n; ++k) out << ", f" << k;
    out << ");\n";
    for (std::size_t k = 0; k < n; ++k) out << "        " << names(nl.inputs[k]) << " = f" << k << ";\n";
    out << "        #1;\n";
    out << "        $write(\"";
    for (std::size_t k = 0; k < nl.outputs.size(); ++k) out << (k ? ",%h" : "%h");
    out << "\\n\", " << join(nl.outputs, names, ", ") << ");\n";
    if (has_flipflops(nl)) out << "        step = 1;\n        #1;\n        step = 0;\n";
    out << "      end\n";
    out << "      len = $fgets(line, 32'h8000_0000);\n";
    out << "    end\n    $finish;\n  end\nendmodule\n";
}

// Verilator harness: the vector reader shared with the comparison bench,
// then per vector: set the inputs, evaluate, print the outputs.
void write_verilator_main(std::ostream& out, const bench::Netlist& nl, const Names& names,
                          const std::string& module) {
    out << "// Verilator harness for " << module << ", written by bench2v\n";
    out << "#include <cstdio>\n#include \"verilated.h\"\n#include \"Vdut.h\"\n";
    out << "#define INPUT_COUNT " << nl.inputs.size() << "\n#include \"vector_reader.h\"\n\n";
    out << "int main(int argc, char** argv) {\n";
    out << "    VerilatedContext context;\n    context.commandArgs(argc, argv);\n";
    out << "    Vdut top{&context};\n";
    out << "    while (getvec(stdin, stdout)) {\n";
    for (std::size_t k = 0; k < nl.inputs.size(); ++k)
        out << "        top." << names(nl.inputs[k]) << " = ivec[" << k << "] & 1;\n";
    out << "        top.eval();\n";
    for (std::size_t k = 0; k < nl.outputs.size(); ++k) {
        if (k) out << "        std::putc(',', stdout);\n";
        out << "        std::fprintf(stdout, \"%x\", top." << names(nl.outputs[k]) << ");\n";
    }
    out << "        std::putc('\\n', stdout);\n    }\n    top.final();\n    return 0;\n}\n";
}

std::string module_name(const std::string& path) {
    std::string base = path.substr(path.find_last_of('/') + 1);
    base = base.substr(0, base.find('.'));
    std::string name;
    for (unsigned char c : base) name += std::isalnum(c) ? static_cast<char>(c) : '_';
    if (!plain_identifier(name)) name = "m_" + name;
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "module", path;
    const ProgramUsage usage{"bench2v", "[--icarus|--verilator] FILE.bench",
                             "Converts a combinational .bench netlist into a structural Verilog module.",
                             {"--icarus     also write an Icarus Verilog test bench reading simulator vectors",
                              "--verilator  also write a C++ main for Verilator reading simulator vectors",
                              "--help       print this help and exit", "--version    print the version and exit"}};
    check_arguments(usage, argc, argv, {"--icarus", "--verilator"});
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--icarus" || arg == "--verilator")
            mode = arg.substr(2);
        else if (!arg.empty() && arg[0] != '-' && path.empty())
            path = arg;
        else
            refuse_usage(usage, "one .bench file is needed");
    }
    if (path.empty()) refuse_usage(usage, "one .bench file is needed");
    std::ifstream in(path);
    if (!in) die("cannot open " + path);
    bench::Netlist nl;
    try {
        nl = bench::read(in);
    } catch (const bench::ParseError& e) {
        die(path + ": " + e.what());
    }
    check(nl, mode != "verilator");
    if (has_flipflops(nl)) nl.inputs.push_back("clock");
    const Names names(nl);
    const std::string module = module_name(path);
    std::ostringstream text;
    if (mode == "module")
        write_module(text, nl, names, module);
    else if (mode == "icarus")
        write_icarus_bench(text, nl, names, module);
    else
        write_verilator_main(text, nl, names, module);
    std::cout << text.str();
    return std::cout.good() ? 0 : 1;
}
