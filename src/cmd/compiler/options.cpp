/*
 * Turns the command line into an Options record and cuts an input name down to its base name.
 * scan_options walks the words from left to right, hands one-dash words to set_letter and
 * test-generation options to long_option, which advances the shared index past any value it takes.
 * A bad test-generation option comes back in usage_error with the record only partly filled, so a
 * caller has to look at that field first; other refused words end the process inside the scan.
 */
#include "cmd/compiler/options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cmd/compiler/usage.h"

namespace {

bool is_test_option(const std::string& word)
{
    // These names reach long_option even when no -A came before them. A new test-generation option
    // has to be listed here as well as handled there, or long_option reports it as unknown.
    for (const char* name : {"--slice", "--merge", "--conflicts", "--seed", "--fill", "--random", "--stil", "--threads"})
        if (word == name) return true;
    return false;
}

// A whole number of at least `low` in `text`, or -1.
long number_at_least(const char* text, long low)
{
    // strtol stops at the first character it cannot use, so end must have moved and must stand on
    // the closing NUL: "12" gives 12, while "12x" and "" give -1. Since callers pass a low of 0 or
    // 1, -1 can't be mistaken for a value.
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low ? value : -1;
}

// One long option, its value taken from argv[i + 1]; false when unknown
// or out of range (the reason in options.usage_error).
bool long_option(int argc, char** argv, int& i, Options& options)
{
    const std::string name = argv[i];
    testgen::Settings& s = options.test_settings;
    // The two switches without a value are settled before the check for a following argument, so
    // they may be the last word.
    if (name == "--stil" || name == "--random") {
        (name == "--stil" ? s.stil : s.random_phase) = true;
        return true;
    }
    if (!is_test_option(name)) {
        options.usage_error = "unknown option " + name;
        return false;
    }
    if (i + 1 >= argc) {
        options.usage_error = name + " needs a value";
        return false;
    }
    // Moving i here makes scan_options skip the value, which may therefore begin with '-' without
    // being read as an option.
    const char* value = argv[++i];
    bool good = true;
    if (name == "--merge") {
        s.merge.push_back(value);
    } else if (name == "--slice") {
        const char* slash = std::strchr(value, '/');
        std::string part = slash ? std::string(value, slash) : "";
        // For "3/8" the part before the slash gives k = 3 and the rest gives n = 8. "9/8" fails k
        // <= n, "3" has no slash, and "3/8/2" leaves "8/2", which is not a whole number; the
        // missing or malformed numbers become -1 and fail the test below.
        long k = slash ? number_at_least(part.c_str(), 1) : -1, n = slash ? number_at_least(slash + 1, 1) : -1;
        good = k >= 1 && n >= 1 && k <= n && n < 1000000;
        // The settings are stored even when the check failed; the usage_error set at the end is
        // what marks them as unusable.
        s.slice = static_cast<int>(k);
        s.slices = static_cast<int>(n);
    } else {
        long v = number_at_least(value, 0);
        good = v >= 0;
        if (name == "--threads") {
            good = good && v <= 4096;
            s.threads = static_cast<int>(v);
        } else if (name == "--seed")
            s.seed = static_cast<unsigned long>(v);
        else
            (name == "--fill" ? s.fill : s.conflicts) = v;
    }
    if (!good) options.usage_error = "bad value " + std::string(value) + " of " + name;
    return good;
}

void set_letter(Options& options, char letter, const ProgramTraits& traits)
{
    // Letters count in either case, so -O and -o are the same. The cast is needed because tolower
    // is undefined for a negative char.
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
    case 'a':
        // The letters a, c and q depend on the program: where they don't apply they are ignored
        // like unknown letters, with no message.
        if (!traits.event_options) options.tests = true;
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
        lines.push_back("-A             test generation: BASE.vec and a report of every fault");
        lines.push_back("--slice K/N    -A: generate for the K-th of N parts of the fault list");
        lines.push_back("--merge FILE   -A: join the vectors of slices (once per slice)");
        lines.push_back("--conflicts N  -A: the SAT solver's conflict limit per fault");
        lines.push_back("--seed N       -A: seed of the random choices");
        lines.push_back("--fill N       -A: further faults tried per vector");
        lines.push_back("--random       -A: start with a phase of random vectors");
        lines.push_back("--stil         -A: also write the test set as STIL");
        lines.push_back("--threads N    -A: generation runs at once (0: every core); same result");
    }
    lines.push_back("--output NAME  name the C file NAME.c and the simulator NAME");
    lines.push_back("--help         print this help and exit");
    lines.push_back("--version      print the version and exit");
    return lines;
}

ProgramUsage usage_of(const ProgramTraits& traits)
{
    std::string synopsis = traits.event_options ? "[-dtnprcqO]" : "[-dtnprOFA]";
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
        // A lone "-" has no letters and changes nothing, and "--" counts as the unknown letter
        // '-', so neither ends the options. "-dn" sets listing, debug and preprocess.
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
        } else if (!traits.event_options && (options.tests || is_test_option(word))) {
            // Test generation reports a bad option or value with its own usage.
            if (!long_option(argc, argv, i, options)) return options;
            continue;
        } else {
            refuse_usage(usage, "unknown option '" + word + "'");
        }
        // Reached only after one of the two --output forms, because the other branches continue,
        // return or exit. It catches "--output=" and an empty next argument, since an empty name
        // would later mean "derive it from the input".
        if (options.output.empty()) refuse_usage(usage, "--output needs a name");
    }
    return options;
}

std::string base_name(const std::string& input)
{
    std::size_t slash = input.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Searching from start + 1 skips a dot that begins the component. For "dir.d/adder.v.ckt"
    // start is 6 and the dot is found at 11, giving "dir.d/adder"; ".ckt" has no later dot and is
    // returned whole, as is a name ending in '/'.
    std::size_t dot = input.find('.', start + 1);
    if (start >= input.size() || dot == std::string::npos) return input;
    return input.substr(0, dot);
}
