// bench2ckt: converts an ISCAS .bench netlist into the circuit description
// language.
//
//   bench2ckt file.bench [name] > file.ckt
//
// INPUT(x) and OUTPUT(x) become the port lists; x = AND(a, b) and the other
// gates (AND NAND OR NOR NOT BUFF/BUF XOR XNOR DFF) become gate statements.
// A DFF gets a second input, the added primary input "clock". An output
// that is also an input is given through a buffer as "x$out"; an input
// that nothing reads is declared no_connect. The circuit is named by the
// second argument, else by the file's base name.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "bench_to_ckt.h"
#include "cmd/compiler/usage.h"

namespace {

using namespace bench2ckt;

std::string base_name(const std::string& path)
{
    std::string file = path.substr(path.find_last_of('/') + 1);
    return file.substr(0, file.find('.'));
}

}  // namespace

int main(int argc, char** argv)
{
    const ProgramUsage usage{"bench2ckt", "FILE.bench [CIRCUIT-NAME]",
                             "Converts an ISCAS .bench netlist into the circuit description language on standard output.",
                             {"--help     print this help and exit", "--version  print the version and exit"}};
    check_arguments(usage, argc, argv);
    if (argc < 2 || argc > 3) refuse_usage(usage, "a .bench file (and optionally a circuit name) is needed");
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "bench2ckt: cannot open " << argv[1] << "\n";
        return 1;
    }
    // Written whole or not at all: a name that cannot be written stops the
    // conversion before anything reaches standard output.
    std::ostringstream text;
    try {
        write_circuit(text, read_bench(in), argc == 3 ? argv[2] : base_name(argv[1]));
    } catch (const ConvertError& e) {
        std::cerr << "bench2ckt: " << e.what() << "\n";
        return 1;
    }
    std::cout << text.str();
    return 0;
}
