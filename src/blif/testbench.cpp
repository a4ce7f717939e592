// Icarus bench: one packed register for the inputs and one wire for the
// outputs, bound to the module's ports by escaped names; fields are read
// from standard input one at a time, so any number of inputs fits.
#include "blif/testbench.h"

#include <set>
#include <string>

namespace blif {

void write_icarus_bench(std::ostream& out, const Model& model, const std::string& module)
{
    if (!model.latches.empty()) throw Error(model.latches[0].line, "the test bench drives no clock for a latch");
    std::vector<std::string> outputs;
    std::set<std::string> seen;
    for (const std::string& o : model.outputs)
        if (seen.insert(o).second) outputs.push_back(o);
    const std::size_t n = model.inputs.size(), m = outputs.size();
    out << "// Icarus test bench for module " << module << ", written by blif2ckt\n";
    out << "module tb;\n";
    out << "  reg [" << (n ? n - 1 : 0) << ":0] in;\n  wire [" << m - 1 << ":0] out;\n";
    out << "  reg [31:0] field;\n  integer k, r;\n";
    out << "  \\" << module << " dut(";
    for (std::size_t k = 0; k < n; ++k) out << (k ? ",\n    " : "\n    ") << ".\\" << model.inputs[k] << " (in[" << k << "])";
    for (std::size_t k = 0; k < m; ++k) out << ",\n    .\\" << outputs[k] << " (out[" << k << "])";
    out << ");\n";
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

}  // namespace blif
