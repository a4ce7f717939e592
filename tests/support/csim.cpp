#include "support/csim.h"

BuiltSim compile_c(const std::string& c_text, const std::vector<std::string>& compiler,
                   const std::vector<std::string>& libraries)
{
    BuiltSim sim;
    sim.c_text = c_text;
    write_file(sim.dir.path() + "/sim.c", sim.c_text);
    std::vector<std::string> argv = compiler;
    argv.push_back("sim.c");
    argv.insert(argv.end(), libraries.begin(), libraries.end());
    argv.insert(argv.end(), {"-o", "sim"});
    sim.compile = run_program(argv, "", sim.dir.path());
    if (sim.compile.status == 0) sim.program = sim.dir.path() + "/sim";
    return sim;
}
