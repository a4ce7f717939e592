#include "ckt_sim.h"

#include <filesystem>

CktRun run_description(const std::string& dir, const std::string& description, const std::string& vectors,
                       const std::vector<std::string>& options)
{
    CktRun r;
    write_file(dir + "/sim.ckt", description);
    std::vector<std::string> argv{CKTFUNC_PATH};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("sim.ckt");
    r.compile = run_program(argv, "", dir);
    if (std::filesystem::exists(dir + "/sim")) r.simulator = run_program({dir + "/sim"}, vectors, dir);
    return r;
}

RunResult FuncE2E::simulate(const std::string& description, const std::string& vectors,
                            const std::vector<std::string>& options)
{
    CktRun r = run_description(dir_, description, vectors, options);
    EXPECT_EQ(r.compile.status, 0) << r.compile.err;
    EXPECT_TRUE(std::filesystem::exists(dir_ + "/sim")) << r.compile.err;
    return r.simulator;
}
