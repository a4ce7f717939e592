/*
 * Prints the help, version and error texts from a ProgramUsage record and checks the arguments of
 * simple programs. The help, version and refusal paths end the process, so code after a call runs
 * only when the word was none of these.
 */
#include "cmd/compiler/usage.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>

#ifndef CKT_VERSION
#define CKT_VERSION "unknown"
#endif

std::string usage_line(const ProgramUsage& usage) { return "usage: " + usage.name + " " + usage.synopsis; }

void handle_common_option(const ProgramUsage& usage, const std::string& word)
{
    if (word == "--help") {
        std::printf("%s\n%s\n\noptions:\n", usage_line(usage).c_str(), usage.summary.c_str());
        for (const std::string& line : usage.options) std::printf("  %s\n", line.c_str());
        std::fflush(stdout);
        std::exit(0);
    }
    if (word == "--version") {
        std::printf("%s (cktcompiler) %s\n", usage.name.c_str(), CKT_VERSION);
        std::fflush(stdout);
        std::exit(0);
    }
}

void refuse_usage(const ProgramUsage& usage, const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n%s\n", usage.name.c_str(), problem.c_str(), usage_line(usage).c_str());
    std::exit(2);
}

void check_arguments(const ProgramUsage& usage, int argc, char** argv, const std::vector<std::string>& flags,
                     const std::vector<std::string>& valued)
{
    auto listed = [](const std::vector<std::string>& words, const std::string& word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        handle_common_option(usage, word);
        // The value is skipped unseen, so "--help" after a valued option is not taken as a request
        // for help. A valued option in last place passes without a message.
        if (listed(valued, word))
            ++i;
        else if (word.size() > 1 && word[0] == '-' && !listed(flags, word))
            refuse_usage(usage, "unknown option '" + word + "'");
    }
}
