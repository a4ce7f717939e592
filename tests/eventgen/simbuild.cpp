#include "simbuild.h"

#include "eventgen/eventgen.h"
#include "support/capture.h"

std::string generate_c(network* nw)
{
    return capture([nw](std::FILE* out) {
        eventgen::write_simulator(nw, out);
        eventgen::write_main_program(nw, out);
    });
}

BuiltSim build_sim(network* nw, const std::vector<std::string>& compiler)
{
    return compile_c(generate_c(nw), compiler);
}
