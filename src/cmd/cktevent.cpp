// cktevent: writes an event-driven threaded-code simulator.
#include "cmd/compiler/compiler.h"
#include "eventgen/eventgen.h"

int main(int argc, char** argv)
{
    Backend backend;
    backend.write_simulator = eventgen::write_simulator;
    backend.write_main_program = eventgen::write_main_program;
    backend.write_fast_simulator = eventgen::write_simulator;
    backend.write_fast_main_program = eventgen::write_fast_main_program;
    run_compiler(argc, argv, Program::event, backend);
}
