/*
 * Turns a network into C text by capturing what the back end's two writers print, simulator first,
 * and compiles that text for running.
 */
#include "simbuild.h"

#include "eventgen/eventgen.h"
#include "support/capture.h"

std::string generate_c(network* nw, const CodeOptions& options)
{
    return capture([nw, &options](std::FILE* out) {
        eventgen::write_simulator(nw, out, options);
        eventgen::write_main_program(nw, out, options);
    });
}

BuiltSim build_sim(network* nw, const std::vector<std::string>& compiler, const CodeOptions& options)
{
    return compile_c(generate_c(nw, options), compiler);
}
