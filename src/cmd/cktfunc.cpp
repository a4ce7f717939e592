// cktfunc: writes a word-level functional simulator.
#include "cmd/driver/driver.h"
#include "funcgen/funcgen.h"

int main(int argc, char** argv)
{
    Backend backend;
    backend.makec = funcgen::makec;
    backend.genmain = funcgen::genmain;
    return run_driver(argc, argv, Program::func, backend);
}
