#include "support/ccompilers.h"

#include <gtest/gtest.h>

CCompiler strict_gcc()
{
    return {"strict gcc",
            {"gcc", "-std=gnu99", "-Werror=implicit-int", "-Werror=implicit-function-declaration",
             "-Werror=int-conversion", "-Werror=incompatible-pointer-types", "-Werror=return-type"}};
}

CCompiler clang16() { return {"clang-16", {"clang-16"}}; }

std::string runtime_library_source() { return SOURCE_DIR "/src/drvhand/runtime/cktdriver.c"; }

bool compiler_available(const CCompiler& compiler)
{
    return run_program({compiler.command.front(), "--version"}).status == 0;
}

std::vector<CCompiler> modern_compilers(bool with_clang)
{
    std::vector<CCompiler> list{strict_gcc()};
    if (with_clang) list.push_back(clang16());
    return list;
}

void expect_builds_alike(const std::string& label, const std::string& c_text, const std::string& vectors,
                         const RunResult& expected, const std::vector<CCompiler>& compilers,
                         const std::vector<std::string>& libraries)
{
    for (const CCompiler& compiler : compilers) {
        SCOPED_TRACE(label + " with " + compiler.name);
        BuiltSim sim = compile_c(c_text, compiler.command, libraries);
        ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
        RunResult run = sim.run(vectors);
        EXPECT_EQ(run.status, expected.status) << run.err;
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);
    }
}
