#include "blif/modes.h"

#include <cstdlib>
#include <random>

const SimMode sim_modes[4] = {
    {"cktfunc", CKTFUNC_PATH, {}},
    {"cktfunc -O", CKTFUNC_PATH, {"-O"}},
    {"cktevent", CKTEVENT_PATH, {}},
    {"cktevent -O", CKTEVENT_PATH, {"-O"}},
};

RunResult build_and_run(const SimMode& mode, const std::string& dir, const std::string& base,
                        const std::string& vectors)
{
    std::vector<std::string> argv{mode.compiler};
    argv.insert(argv.end(), mode.options.begin(), mode.options.end());
    argv.push_back(base + ".ckt");
    const RunResult built = run_program(argv, "", dir);
    if (built.status != 0) return built;
    return run_program({dir + "/" + base}, vectors, dir);
}

bool on_path(const std::string& program)
{
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::string random_vectors(int fields, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::string text;
    for (int v = 0; v < count; ++v) {
        for (int f = 0; f < fields; ++f) text += (f ? " " : "") + std::to_string(random() % 2);
        text += "\n";
    }
    return text;
}
