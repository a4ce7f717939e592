#include "ckt_sim.h"

#include <cstdio>
#include <filesystem>

CktRun run_description(const std::string& dir, const std::string& description, const std::string& vectors)
{
    CktRun r;
    write_file(dir + "/sim.ckt", description);
    r.compile = run_program({CKTFUNC_PATH, "sim.ckt"}, "", dir);
    if (std::filesystem::exists(dir + "/sim")) r.simulator = run_program({dir + "/sim"}, vectors, dir);
    return r;
}

std::string hex_digits(unsigned v, int digits)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*x", digits, v);
    return buf;
}
