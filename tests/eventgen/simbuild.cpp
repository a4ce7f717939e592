#include "simbuild.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "eventgen/eventgen.h"
#include "model/conngbls.h"

BuiltSim::BuiltSim(BuiltSim&& other) noexcept
    : dir(std::exchange(other.dir, {})), c_text(std::move(other.c_text)),
      program(std::move(other.program)), compile_errors(std::move(other.compile_errors))
{
}

BuiltSim::~BuiltSim()
{
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

std::string generate_c(network* nw)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    eventgen::makec(nw, out);
    eventgen::genmain(nw, out);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

BuiltSim build_sim(network* nw)
{
    BuiltSim sim;
    sim.dir = make_temp_dir();
    sim.c_text = generate_c(nw);
    write_file(sim.dir + "/sim.c", sim.c_text);
    RunResult cc = run_program({"gcc", "sim.c", "-o", "sim"}, "", sim.dir);
    if (cc.status == 0)
        sim.program = sim.dir + "/sim";
    else
        sim.compile_errors = cc.err;
    return sim;
}
