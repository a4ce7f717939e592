// ROM and PLA networks built directly in the model, for tests of their
// subprograms, and a runner for a subprogram with a test main program.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "support/run.h"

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
