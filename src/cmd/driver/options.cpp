/*
 * Turns the argument vector into an Options value in one left-to-right pass, and derives a base
 * name from an input path. Arguments that begin with two dashes go to a helper that may also
 * consume the next argument; other dashed ones are read as runs of single letters. The pass ends
 * at the first argument without a dash or at the first bad long option, whose reason is left in
 * usage_error for the caller to act on.
 */
#include "cmd/driver/options.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// A whole number of at least `low` in `text`, or -1.
long number_at_least(const char* text, long low)
{
    // strtol leaves end at the first unused character, so "" and "12x" both give -1. Since -1 also
    // means failure, low must not be negative.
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
    if (name == "--stil" || name == "--random") {
        (name == "--stil" ? s.stil : s.random_phase) = true;
        return true;
    }
    if (name != "--slice" && name != "--conflicts" && name != "--seed" && name != "--merge" && name != "--fill") {
        options.usage_error = "unknown option " + name;
        return false;
    }
    if (i + 1 >= argc) {
        options.usage_error = name + " needs a value";
        return false;
    }
    // Moving the caller's index consumes the value, which the scan would otherwise take for the
    // input file.
    const char* value = argv[++i];
    bool good = true;
    if (name == "--merge") {
        s.merge.push_back(value);
    } else if (name == "--slice") {
        // "2/8" gives k = 2 and n = 8; without a slash both become -1 and fail the test below.
        const char* slash = std::strchr(value, '/');
        std::string part = slash ? std::string(value, slash) : "";
        long k = slash ? number_at_least(part.c_str(), 1) : -1, n = slash ? number_at_least(slash + 1, 1) : -1;
        // Slices count from 1. With k <= n, the bound on n keeps accepted values within int for
        // the casts.
        good = k >= 1 && n >= 1 && k <= n && n < 1000000;
        s.slice = static_cast<int>(k);
        s.slices = static_cast<int>(n);
    } else {
        long v = number_at_least(value, 0);
        good = v >= 0;
        if (name == "--seed")
            s.seed = static_cast<unsigned long>(v);
        else
            (name == "--fill" ? s.fill : s.conflicts) = v;
    }
    if (!good) options.usage_error = "bad value " + std::string(value) + " of " + name;
    return good;
}

}  // namespace

Options scan_options(int argc, char** argv, const ProgramTraits& traits)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-') {
            options.has_input = true;
            options.input = arg;
            break;
        }
        if (arg[1] == '-') {
            // has_input is still false on this return, because an input name would have ended the
            // scan.
            if (!long_option(argc, argv, i, options)) return options;
            continue;
        }
        for (const char* p = arg + 1; *p; ++p) {
            switch (std::tolower(static_cast<unsigned char>(*p))) {
            case 'd':
                // The driver dumps the network only inside its listing step, so debug turns
                // listing on as well.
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
                options.tests = true;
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
    }
    return options;
}

std::string base_name(const std::string& input)
{
    std::size_t slash = input.rfind('/');
    std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Starting one past the component's first character skips a leading dot: "src/.a.b" gives
    // "src/.a".
    std::size_t dot = input.find('.', start + 1);
    if (start >= input.size() || dot == std::string::npos) return input;
    return input.substr(0, dot);
}
