// Preprocessing mode (-n): the four outside programs that turn the user's
// file into a circuit description and a driver file, the temporary files
// between them, and the main part that the driver file turns into.
#pragma once

#include <cstdio>
#include <string>

#include "cmd/compiler/status.h"
#include "model/code_options.h"
#include "model/records.h"

struct Preprocessed {
    bool active = false;
    std::FILE* in = nullptr;   // the description file, opened for the parser
    std::string description;   // its name; empty once removed
    std::string driver;        // the driver file's name
    int driver_status = 0;     // 0: the driver file is to be used
};

// Creates the temporary files, runs mexpand, arrayprep, tableprep and
// stimulusprep on `input`, removes the intermediate files and opens the
// description file into `pre`. A failure stops the run with exit status 100.
Status run_pipeline(const std::string& input, Preprocessed& pre);

// Removes the temporary files whose fate is not settled yet; every run
// that ends early calls it (an exit handler too).
void remove_temporary_files();

// Removes the description file once it has been parsed.
void remove_description(Preprocessed& pre);

// True when write_main_part will write the standard main program.
bool writes_standard_main(const Preprocessed& pre);

// The main part of the simulator in preprocessing mode. With a usable
// driver file: the run-time dictionary and the converted driver file
// (cktfunc), or a one-line notice and the standard main program (cktevent,
// whose nets have no C variables). Otherwise the standard main program.
// A driver file that cannot be opened stops the run with exit status 100.
Status write_main_part(Preprocessed& pre, network* top, std::FILE* out,
                       void (*write_main_program)(network*, std::FILE*, const CodeOptions&), const CodeOptions& options);
