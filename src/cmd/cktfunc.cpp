// cktfunc: writes a word-level functional simulator.
#include "cmd/compiler/compiler.h"
#include "funcgen/funcgen.h"
#include "testgen/testgen.h"

int main(int argc, char** argv)
{
    Backend backend;
    backend.write_simulator = funcgen::write_simulator;
    backend.write_main_program = funcgen::write_main_program;
    backend.write_fast_simulator = funcgen::write_fast_simulator;
    backend.write_fast_main_program = funcgen::write_fast_main_program;
    backend.write_fault_simulator = funcgen::write_fault_simulator;
    backend.generate_tests = testgen::generate_tests;
    run_compiler(argc, argv, Program::func, backend);
}
