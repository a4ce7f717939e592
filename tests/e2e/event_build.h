// End-to-end runs of cktevent: a description is compiled into a simulator
// by the program itself, and the expected outputs come from the reference
// evaluator on the same description parsed in this process.
#pragma once

#include <string>
#include <vector>

#include "support/refeval.h"
#include "support/run.h"

class EventBuild {
public:
    // Writes the description as <base>.ckt in a fresh directory and runs
    // cktevent with the options on it.
    EventBuild(const std::string& description, const std::vector<std::string>& options = {},
               const std::string& base = "sim");

    const RunResult& compile() const { return compile_; }
    bool built() const;
    std::string path(const std::string& suffix) const { return dir_.path() + "/" + base_ + suffix; }
    RunResult run(const std::string& vectors) const;

private:
    TempDir dir_;
    std::string base_;
    RunResult compile_;
};

// Expected simulator output for the vectors, from the reference evaluator
// on the description's first circuit.
refeval::Expected reference(const std::string& description, const std::vector<std::vector<int>>& vectors);
// Number of primary inputs of the description's first circuit.
int input_count(const std::string& description);
