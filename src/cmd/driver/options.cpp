#include "cmd/driver/options.h"

#include <cctype>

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
        for (const char* p = arg + 1; *p; ++p) {
            switch (std::tolower(static_cast<unsigned char>(*p))) {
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
