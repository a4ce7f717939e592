/*
 * Compiles a description with cktevent in a temporary directory, runs the simulator that results,
 * and computes the output to compare it with. The constructor does the whole compilation and keeps
 * its result, so callers check built() before run(). The reference side parses the same text again
 * inside the test process.
 */
#include "event_build.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "model/globals.h"
#include "support/parse_support.h"

EventBuild::EventBuild(const std::string& description, const std::vector<std::string>& options,
                       const std::string& base)
    : base_(base)
{
    write_file(path(".ckt"), description);
    std::vector<std::string> argv{CKTEVENT_PATH};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(base_ + ".ckt");
    compile_ = run_program(argv, "", dir_.path());
}

bool EventBuild::built() const { return std::filesystem::exists(path("")); }

RunResult EventBuild::run(const std::string& vectors) const { return run_program({path("")}, vectors, dir_.path()); }

namespace {
// Returns the global list head that the parse has just set; a bad parse is recorded as a test
// failure but does not stop here.
network* parsed(const std::string& description)
{
    ParseOutcome outcome = parse_and_fix_wires(description);
    EXPECT_EQ(outcome.cktbad, 0) << outcome.messages;
    return nwhead;
}
}  // namespace

refeval::Expected reference(const std::string& description, const std::vector<std::vector<int>>& vectors)
{
    return refeval::expect(parsed(description), vectors);
}

int input_count(const std::string& description) { return parsed(description)->input_count; }
