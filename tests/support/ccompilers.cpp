#include "support/ccompilers.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
const std::vector<std::string> strict_flags{"-std=gnu99",
                                            "-Werror=implicit-int",
                                            "-Werror=implicit-function-declaration",
                                            "-Werror=int-conversion",
                                            "-Werror=incompatible-pointer-types",
                                            "-Werror=return-type"};

CCompiler with_strict_flags(std::string name, std::string compiler)
{
    CCompiler result{std::move(name), {std::move(compiler)}};
    result.command.insert(result.command.end(), strict_flags.begin(), strict_flags.end());
    return result;
}
}  // namespace

CCompiler strict_gcc() { return with_strict_flags("strict gcc", "gcc"); }

CCompiler clang16() { return {"clang-16", {"clang-16"}}; }

std::string runtime_library_source() { return SOURCE_DIR "/src/stimulus/runtime/cktsignals.c"; }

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

std::vector<CCompiler> event_compilers()
{
    return {{"gcc", {"gcc"}}, strict_gcc(), {"gcc -O2", {"gcc", "-O2"}},
            with_strict_flags("strict clang-16", "clang-16")};
}

namespace {

// Standard error with the simulator's own name taken out of its warning
// lines ("NAME: warning: ..."): each build has its own file name.
std::string without_program_name(const std::string& err)
{
    const std::string mark = ": warning: ";
    std::string out;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        std::string line = err.substr(start, end - start);
        std::size_t at = line.find(mark);
        if (at != std::string::npos && line.find(' ') > at) line = "PROGRAM" + line.substr(at);
        out += line;
        start = end;
    }
    return out;
}

}  // namespace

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
        EXPECT_EQ(without_program_name(run.err), without_program_name(expected.err));
    }
}
