// Command line: option letters, the input file name, and the names derived
// from it.
#pragma once

#include <string>

#include "model/program.h"

struct Options {
    bool listing = false;        // -t or -d
    bool debug = false;          // -d
    bool preprocess = false;     // -n
    bool noprint = false;        // -p
    bool readonly = false;       // -r
    bool count_gates = false;    // -c (cktevent)
    bool profile = false;        // -q (cktevent)
    bool fast = false;           // -O: fast simulator, optimised C compile
    bool faults = false;         // -F: fault simulator (cktfunc)
    bool has_input = false;
    std::string input;           // the input file name argument
};

// Scans the arguments after the program name: options up to the first
// argument that does not begin with '-', which is the input file; anything
// after it is ignored. Unknown letters are ignored.
Options scan_options(int argc, char** argv, const ProgramTraits& traits);

// The input name up to the first '.' of its last path component (a '.'
// that starts the component does not count); the directory part is kept.
std::string base_name(const std::string& input);
