// cktfunc: writes a word-level functional simulator.
#include "cmd/driver/driver.h"
#include "funcgen/funcgen.h"

int main(int argc, char** argv)
{
    Backend backend;
    backend.makec = funcgen::makec;
    backend.genmain = funcgen::genmain;
    backend.fast_makec = funcgen::fast_makec;
    backend.fast_genmain = funcgen::fast_genmain;
    backend.fault_makec = funcgen::fault_makec;
    return run_driver(argc, argv, Program::func, backend);
}
