// Tests of the state-machine, ROM and PLA subprograms: their generated
// text and messages, ROM and PLA networks built directly in the model, and
// a runner for a subprogram with a test main program.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/records.h"
#include "support/run.h"

struct Generated {
    std::string code;  // generated names renumbered from __C000001
    std::string err;
};

// Runs one subprogram generator on `nw`.
Generated generate(void (*generator)(network*, std::FILE*), network* nw);

struct Port {
    std::string name;
    int width;
};

// A ROM or PLA definition named `name` whose words hold `fields`; it is
// entered in the dictionary with its function name `cname`, as its first
// call leaves it.
network* memory_network(const std::string& name, bool pla, const std::vector<Port>& inputs,
                        const std::vector<Port>& outputs, const std::vector<std::vector<std::string>>& fields,
                        const std::string& cname = "F");

// Compiles `code` followed by `main_text` and runs it on `input`.
RunResult run_c(const std::string& code, const std::string& main_text, const std::string& input = "");

// A fresh run with an empty dictionary, on the host word setting.
class MemoryTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
