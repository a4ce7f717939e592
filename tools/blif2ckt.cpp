// blif2ckt: converts a BLIF netlist (as Yosys and ABC write it) into the
// circuit description language.
//
//   blif2ckt FILE.blif > FILE.ckt
//   blif2ckt --icarus [--module NAME] FILE.blif > tb.v
//                                       Icarus test bench for the model's Verilog
//   blif2ckt --verilator-wrapper|--verilator [--module NAME] FILE.blif
//                                       bus wrapper and C++ main for Verilator
//
// Errors go to standard error as FILE:LINE: error: ..., and then nothing is
// written to standard output.
#include <fstream>
#include <iostream>
#include <sstream>

#include "blif/mapper.h"
#include "blif/reader.h"
#include "blif/testbench.h"
#include "blif/writer.h"
#include "cmd/compiler/usage.h"

namespace {

// Parses the command line, reads the BLIF file into a design and writes one of four texts from it.
// The three bench modes use the first model as read, whereas the default mode passes the whole
// design through map_design and write_description. All text is collected in memory and reaches
// standard output only after the try block has ended without a blif::Error. Notices and errors go
// to standard error with the file's path in front.
const ProgramUsage usage{
    "blif2ckt", "[--icarus|--verilator-wrapper|--verilator [--module NAME]] FILE.blif",
    "Writes a circuit description of the BLIF netlist FILE on standard output: one circuit per .model (the first "
    "is the top), .subckt lines as calls, covers as and/or/nand/nor/xor/xnor/not gates, .latch as a dff. A latch "
    "loads in every vector in which its control signal is 1 (0 for the fe and al types); latches without a "
    "control use the added last input \"clock\". Flip-flops start at 0; a latch with initial value 1 stores its "
    "complement. BLIF names that are not plain words are written in double quotes; signals without a net of "
    "their own name are listed in comment lines.",
    {"--icarus             write instead an Icarus Verilog test bench for the Verilog module of the first model "
     "(ports named like its signals), reading and printing vectors as the simulators do",
     "--verilator-wrapper  write instead a module dut with buses in and out around that module, for Verilator",
     "--verilator          write instead a C++ main for the Verilated dut",
     "--module NAME        the Verilog module's name, if not the model's",
     "--help               print this help and exit", "--version            print the version and exit"}};

}  // namespace

int main(int argc, char** argv)
{
    check_arguments(usage, argc, argv, {"--icarus", "--verilator-wrapper", "--verilator"}, {"--module"});
    // Empty selects the circuit description. If several mode options are given, the last one wins.
    std::string bench;  // icarus, verilator-wrapper, verilator, or empty
    std::string path, module;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        // Dropping the two dashes turns "--verilator-wrapper" into "verilator-wrapper", the form
        // compared further down.
        if (arg == "--icarus" || arg == "--verilator-wrapper" || arg == "--verilator")
            bench = arg.substr(2);
        else if (arg == "--module" && k + 1 < argc)
            module = argv[++k];
        else if (path.empty())
            path = arg;
        else
            refuse_usage(usage, "one BLIF file is needed");
    }
    if (path.empty()) refuse_usage(usage, "no BLIF file given");
    std::ifstream in(path);
    if (!in) {
        std::cerr << "blif2ckt: cannot open " << path << "\n";
        return 1;
    }
    std::vector<std::string> notices;
    std::ostringstream text;
    try {
        // Notices are printed once reading has succeeded; if read_design throws, control goes
        // straight to the handler and just the error is shown.
        const blif::Design design = blif::read_design(in, notices);
        for (const std::string& n : notices) std::cerr << path << ":" << n << "\n";
        if (!bench.empty()) {
            if (design.models.empty()) throw blif::Error(1, "no .model in the file");
            const blif::Model& top = design.models[0];
            // The --module name replaces the model's own name in the generated text, for a Verilog
            // module that is called something else.
            const std::string name = module.empty() ? top.name : module;
            if (bench == "icarus")
                blif::write_icarus_bench(text, top, name);
            else if (bench == "verilator")
                blif::write_verilator_main(text, top, name);
            else
                blif::write_verilator_wrapper(text, top, name);
        } else {
            blif::write_description(text, blif::map_design(design), path);
        }
    } catch (const blif::Error& e) {
        // The error's line number follows the path, in the same FILE:LINE form as other compilers,
        // and the text gathered so far is dropped by returning here.
        std::cerr << path << ":" << e.line << ": error: " << e.what() << "\n";
        return 1;
    }
    std::cout << text.str();
    // A write error that the stream has noticed by now becomes exit status 1.
    return std::cout.good() ? 0 : 1;
}
