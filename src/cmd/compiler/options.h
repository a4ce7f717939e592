// Command line: option letters, the long options, the input file name, and
// the names derived from it.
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
    std::string output;          // --output NAME: the base name; empty: from the input
};

// Scans the arguments after the program name: options up to the first
// argument that does not begin with '-', which is the input file; anything
// after it is ignored. In a word of one '-' every character is an option
// letter, and unknown letters are ignored. A word of two '-' is a long
// option: --help and --version print and exit 0, --output takes the next
// argument (or the text after '='); any other one is refused with the usage
// line and exit status 2, but for cktfunc's test-generation options
// (--slice K/N, --conflicts N, --seed N, --fill N, --random, --stil,
// --merge FILE), which take their value from the next argument and report
// a bad one through usage_error.
Options scan_options(int argc, char** argv, const ProgramTraits& traits);

// The input name up to the first '.' of its last path component (a '.'
// that starts the component does not count); the directory part is kept.
std::string base_name(const std::string& input);
