// Each program's back end: the code generators its main hands to the
// compiler (the fuzz targets take the same).
#pragma once

#include "cmd/compiler/compiler.h"
#include "eventgen/eventgen.h"
#include "funcgen/funcgen.h"
#include "testgen/testgen.h"

inline Backend func_backend()
{
    Backend backend;
    backend.write_simulator = funcgen::write_simulator;
    backend.write_main_program = funcgen::write_main_program;
    backend.write_fast_simulator = funcgen::write_fast_simulator;
    backend.write_fast_main_program = funcgen::write_fast_main_program;
    backend.write_fault_simulator = funcgen::write_fault_simulator;
    backend.generate_tests = testgen::generate_tests;
    return backend;
}

// cktevent's fast mode keeps the threaded code and changes the main program.
inline Backend event_backend()
{
    Backend backend;
    backend.write_simulator = eventgen::write_simulator;
    backend.write_main_program = eventgen::write_main_program;
    backend.write_fast_simulator = eventgen::write_simulator;
    backend.write_fast_main_program = eventgen::write_fast_main_program;
    return backend;
}
