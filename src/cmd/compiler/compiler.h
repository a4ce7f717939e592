// The circuit compiler that both programs are: options, file naming, the
// phases in order and the final C compilation. Each program's main supplies
// its back end.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/code_options.h"
#include "model/program.h"
#include "model/records.h"
#include "testgen/settings.h"

struct Backend {
    // Code generation for the top network (cktevent also levelizes).
    void (*write_simulator)(network* top, std::FILE* out, const CodeOptions& options) = nullptr;
    // The standard main program.
    void (*write_main_program)(network* top, std::FILE* out, const CodeOptions& options) = nullptr;
    // Option -O: the same two phases for the fast simulator (its own vector
    // reader and printer, and where the circuit allows a faster network
    // evaluation). Null: the default phases.
    void (*write_fast_simulator)(network* top, std::FILE* out, const CodeOptions& options) = nullptr;
    void (*write_fast_main_program)(network* top, std::FILE* out, const CodeOptions& options) = nullptr;
    // Option -F: the fault simulator, a complete program. Null: no -F.
    void (*write_fault_simulator)(network* top, std::FILE* out, const CodeOptions& options) = nullptr;
    // Option -A: test generation, writing its own files next to the input
    // and the report on standard output. Null: no -A.
    void (*generate_tests)(network* top, const testgen::Settings& settings, const std::string& base) = nullptr;
};

// Runs the phases on a description read from `in` (which it closes), as
// for one read from standard input with the options given: the C text goes
// to `out` and nothing is compiled. With a driver file (its path), the main
// part comes from it as in preprocessing mode, which removes the file once
// converted. Returns the exit status the program would end with; the
// process goes on (fuzz targets and tests run it).
int run_compiler_on_text(std::FILE* in, std::FILE* out, const std::vector<std::string>& options, Program which,
                         const Backend& backend, const std::string& driver_file = "");

// Runs the phases on the command line's input and exits with the run's
// status.
[[noreturn]] void run_compiler(int argc, char** argv, Program which, const Backend& backend);
