// The help, version and usage texts of every installed program: --help
// prints the usage line and the options one per line, --version the
// program's name and the package version; a wrong argument is refused with
// the usage line and exit status 2.
#pragma once

#include <string>
#include <vector>

struct ProgramUsage {
    std::string name;                  // the program's name
    std::string synopsis;              // what follows the name on the usage line
    std::string summary;               // one sentence: what the program does
    std::vector<std::string> options;  // one line per option
};

// "usage: NAME SYNOPSIS".
std::string usage_line(const ProgramUsage& usage);

// With `word` "--help" prints the help on standard output and exits 0; with
// "--version" prints the version and exits 0; otherwise returns.
void handle_common_option(const ProgramUsage& usage, const std::string& word);

// "NAME: PROBLEM" and the usage line on standard error, exit status 2.
[[noreturn]] void refuse_usage(const ProgramUsage& usage, const std::string& problem);

// For the small programs: handles --help and --version among the arguments
// and refuses every other word beginning with '-' that is not one of
// `flags` or `valued` (an option whose value is the next argument, which is
// then not examined).
void check_arguments(const ProgramUsage& usage, int argc, char** argv, const std::vector<std::string>& flags = {},
                     const std::vector<std::string>& valued = {});
