#include "cmd/driver/options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cmd/driver/usage.h"

namespace {

void set_letter(Options& options, char letter, const ProgramTraits& traits)
{
    switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'd':
        options.listing = options.debug = true;
        break;
    case 't':
        options.listing = true;
        break;
    case 'n':
        options.preprocess = true;
        break;
    case 'p':
        options.noprint = true;
        break;
    case 'r':
        options.readonly = true;
        break;
    case 'o':
        options.fast = true;
        break;
    case 'f':
        options.faults = true;
        break;
    case 'c':
        if (traits.event_options) options.count_gates = true;
        break;
    case 'q':
        if (traits.event_options) options.profile = true;
        break;
    default:
        break;
    }
}

// The option letters and long options of each program, one line each.
std::vector<std::string> option_lines(const ProgramTraits& traits)
{
    std::vector<std::string> lines{
        "-t             write a listing of the flattened top circuit to BASE.lis",
        "-d             the listing followed by a dump of the in-memory model",
        "-n             run the preprocessing programs first (include, ROM and PLA tables, stimulus)",
        "-p             the simulator does not print output vectors",
        "-r             the simulator only reads the vectors (and echoes comments)",
        "-O             fast simulator, compiled with -O2 (same output)",
    };
    if (traits.event_options) {
        lines.push_back("-c             the simulator counts gate evaluations");
        lines.push_back("-q             stop after writing the threaded code (exit status 100)");
    } else {
        lines.push_back("-F             fault simulator: which faults the vectors detect");
    }
    lines.push_back("--output NAME  name the C file NAME.c and the simulator NAME");
    lines.push_back("--help         print this help and exit");
    lines.push_back("--version      print the version and exit");
    return lines;
}

ProgramUsage usage_of(const ProgramTraits& traits)
{
    std::string synopsis = traits.event_options ? "[-dtnprcqO]" : "[-dtnprOF]";
    return {traits.name, synopsis + " [--output NAME] [FILE]",
            "Compiles a circuit description (FILE, or standard input) into a C simulator and builds it.",
            option_lines(traits)};
}

}  // namespace

Options scan_options(int argc, char** argv, const ProgramTraits& traits)
{
    Options options;
    const ProgramUsage usage = usage_of(traits);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-') {
            options.has_input = true;
            options.input = arg;
            break;
        }
        if (arg[1] != '-' || arg[2] == '\0') {
            for (const char* p = arg + 1; *p; ++p) set_letter(options, *p, traits);
            continue;
        }
        const std::string word = arg;
        handle_common_option(usage, word);
        if (word == "--output" && i + 1 < argc) {
            options.output = argv[++i];
        } else if (word.rfind("--output=", 0) == 0) {
            options.output = word.substr(std::strlen("--output="));
        } else if (word == "--output") {
            refuse_usage(usage, "--output needs a name");
        } else {
            refuse_usage(usage, "unknown option '" + word + "'");
        }
        if (options.output.empty()) refuse_usage(usage, "--output needs a name");
    }
    return options;
}

std::string base_name(const std::string& input)
{
    std::size_t slash = input.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = input.find('.', start + 1);
    if (start >= input.size() || dot == std::string::npos) return input;
    return input.substr(0, dot);
}
