// Command line: option letters, the input file name, and the names derived
// from it.
#pragma once

#include <string>

#include "model/program.h"
#include "testgen/settings.h"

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
    bool tests = false;          // -A: test generation (cktfunc)
    testgen::Settings test_settings;  // -A's long options
    std::string usage_error;     // a long option or its value that is not allowed
    bool has_input = false;
    std::string input;           // the input file name argument
};

// Scans the arguments after the program name: options up to the first
// argument that does not begin with '-', which is the input file; anything
// after it is ignored. Unknown letters are ignored. The long options of
// test generation (--slice K/N, --conflicts N, --seed N, --fill N,
// --random, --stil, --merge FILE) take their value from the next argument.
Options scan_options(int argc, char** argv, const ProgramTraits& traits);

// The input name up to the first '.' of its last path component (a '.'
// that starts the component does not count); the directory part is kept.
std::string base_name(const std::string& input);
