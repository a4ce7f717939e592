// Icarus bench: one packed register for the inputs and one wire for the
// outputs, bound to the module's ports by escaped names; fields are read
// from standard input one at a time, so any number of inputs fits.
#include "blif/testbench.h"

#include <set>
#include <string>

namespace blif {

namespace {

// The model's outputs without repeats, in order; a model with latches is
// refused (the benches drive no clock).
std::vector<std::string> checked_outputs(const Model& model)
{
    if (!model.latches.empty()) throw Error(model.latches[0].line, "the test bench drives no clock for a latch");
    std::vector<std::string> outputs;
    std::set<std::string> seen;
    for (const std::string& o : model.outputs)
        if (seen.insert(o).second) outputs.push_back(o);
    return outputs;
}

// "\\module dut(.\\a (in[0]), ..., .\\y (out[0]));" binding every port by its escaped name.
void write_instance(std::ostream& out, const Model& model, const std::vector<std::string>& outputs,
                    const std::string& module)
{
    out << "  \\" << module << " m(";
    for (std::size_t k = 0; k < model.inputs.size(); ++k)
        out << (k ? ",\n    " : "\n    ") << ".\\" << model.inputs[k] << " (in[" << k << "])";
    for (std::size_t k = 0; k < outputs.size(); ++k) out << ",\n    .\\" << outputs[k] << " (out[" << k << "])";
    out << ");\n";
}

}  // namespace

void write_icarus_bench(std::ostream& out, const Model& model, const std::string& module)
{
    const std::vector<std::string> outputs = checked_outputs(model);
    const std::size_t n = model.inputs.size(), m = outputs.size();
    out << "// Icarus test bench for module " << module << ", written by blif2ckt\n";
    out << "module tb;\n";
    out << "  reg [" << (n ? n - 1 : 0) << ":0] in;\n  wire [" << m - 1 << ":0] out;\n";
    out << "  reg [31:0] field;\n  integer k, r;\n";
    write_instance(out, model, outputs, module);
    out << "  initial begin\n";
    out << "    r = $fscanf(32'h8000_0000, \"%h\", field);\n";
    out << "    while (r == 1) begin\n";
    out << "      in[0] = field[0];\n";
    out << "      for (k = 1; k < " << n << "; k = k + 1) begin\n";
    out << "        r = $fscanf(32'h8000_0000, \"%h\", field);\n        in[k] = field[0];\n      end\n";
    out << "      #1;\n";
    out << "      for (k = 0; k < " << m << "; k = k + 1) begin\n";
    out << "        if (k) $write(\",\");\n        $write(\"%h\", out[k]);\n      end\n";
    out << "      $write(\"\\n\");\n";
    out << "      r = $fscanf(32'h8000_0000, \"%h\", field);\n";
    out << "    end\n    $finish;\n  end\nendmodule\n";
}

void write_verilator_wrapper(std::ostream& out, const Model& model, const std::string& module)
{
    const std::vector<std::string> outputs = checked_outputs(model);
    out << "// Bus wrapper of module " << module << " for Verilator, written by blif2ckt\n";
    out << "module dut(input [" << (model.inputs.empty() ? 0 : model.inputs.size() - 1) << ":0] in, output ["
        << outputs.size() - 1 << ":0] out);\n";
    write_instance(out, model, outputs, module);
    out << "endmodule\n";
}

void write_verilator_main(std::ostream& out, const Model& model, const std::string& module)
{
    const std::vector<std::string> outputs = checked_outputs(model);
    out << "// Verilator harness for " << module << ", written by blif2ckt\n";
    out << "#include <cstdio>\n#include \"verilated.h\"\n#include \"Vdut.h\"\n";
    out << "#define INPUT_COUNT " << model.inputs.size() << "\n#include \"vector_reader.h\"\n\n";
    out << "// One bit of a port: a plain integer up to 64 bits, 32-bit words above.\n";
    out << "template <class T> static void put(T& port, int k, int v) {\n";
    out << "    if (v) port |= T(1) << k; else port &= ~(T(1) << k);\n}\n";
    out << "template <std::size_t W> static void put(VlWide<W>& port, int k, int v) {\n";
    out << "    if (v) port[k / 32] |= 1u << (k % 32); else port[k / 32] &= ~(1u << (k % 32));\n}\n";
    out << "template <class T> static int get(const T& port, int k) { return (port >> k) & 1; }\n";
    out << "template <std::size_t W> static int get(const VlWide<W>& port, int k) {\n";
    out << "    return (port[k / 32] >> (k % 32)) & 1;\n}\n\n";
    out << "int main(int argc, char** argv) {\n";
    out << "    VerilatedContext context;\n    context.commandArgs(argc, argv);\n";
    out << "    Vdut top{&context};\n";
    out << "    while (getvec(stdin, stdout)) {\n";
    out << "        for (int k = 0; k < INPUT_COUNT; ++k) put(top.in, k, ivec[k] & 1);\n";
    out << "        top.eval();\n";
    out << "        for (int k = 0; k < " << outputs.size() << "; ++k) {\n";
    out << "            if (k) std::putc(',', stdout);\n";
    out << "            std::putc('0' + get(top.out, k), stdout);\n        }\n";
    out << "        std::putc('\\n', stdout);\n    }\n    top.final();\n    return 0;\n}\n";
}

}  // namespace blif
