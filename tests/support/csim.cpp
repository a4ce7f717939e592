#include "support/csim.h"

#include <filesystem>
#include <utility>

BuiltSim::BuiltSim(BuiltSim&& other) noexcept
    : dir(std::exchange(other.dir, {})), c_text(std::move(other.c_text)), program(std::move(other.program)),
      compile(std::move(other.compile))
{
}

BuiltSim::~BuiltSim()
{
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

BuiltSim compile_c(const std::string& c_text, const std::vector<std::string>& compiler,
                   const std::vector<std::string>& libraries)
{
    BuiltSim sim;
    sim.dir = make_temp_dir();
    sim.c_text = c_text;
    write_file(sim.dir + "/sim.c", sim.c_text);
    std::vector<std::string> argv = compiler;
    argv.push_back("sim.c");
    argv.insert(argv.end(), libraries.begin(), libraries.end());
    argv.insert(argv.end(), {"-o", "sim"});
    sim.compile = run_program(argv, "", sim.dir);
    if (sim.compile.status == 0) sim.program = sim.dir + "/sim";
    return sim;
}
