// Every ISCAS-85 circuit: converted by bench2ckt, compiled by cktevent and
// run on seeded random vectors against the reference evaluator; the C file
// cktevent wrote also builds with the strict, optimising and clang
// settings, and those simulators print the same.
#include <gtest/gtest.h>

#include <filesystem>

#include "event_build.h"
#include "support/ccompilers.h"
#include "support/csim.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> iscas_circuits()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ISCAS_DIR))
        if (entry.path().extension() == ".bench") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EventIscas : public testing::TestWithParam<std::string> {};

TEST_P(EventIscas, MatchesTheReferenceEvaluator)
{
    const std::string bench = ISCAS_DIR "/" + GetParam() + ".bench";
    RunResult converted = run_program({TOOLS_DIR "/bench2ckt", bench});
    ASSERT_EQ(converted.status, 0) << converted.err;

    EventBuild build(converted.out, {}, GetParam());
    ASSERT_TRUE(build.built()) << build.compile().err;
    auto vectors = refeval::random_vectors(input_count(converted.out), 300, 85);
    refeval::Expected expected = reference(converted.out, vectors);
    RunResult result = build.run(expected.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, expected.output);

    const std::string text = read_file(build.path(".c"));
    for (const CCompiler& cc : event_compilers()) {
        SCOPED_TRACE(cc.name);
        BuiltSim sim = compile_c(text, cc.command);
        ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
        EXPECT_EQ(sim.run(expected.input).out, result.out);
    }
}

INSTANTIATE_TEST_SUITE_P(Iscas85, EventIscas, testing::ValuesIn(iscas_circuits()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });
}  // namespace
