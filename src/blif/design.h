// The records a BLIF file is read into: models with their ports, covers,
// latches and calls of other models, each keeping its source line.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace blif {

// One `.names` block: the function of `output` over `inputs` given as cubes
// (one string of '0', '1', '-' per cube, as long as `inputs`), all with the
// output value `value` ('1': the cubes list the on-set, '0': the off-set).
struct Cover {
    std::vector<std::string> inputs;
    std::string output;
    std::vector<std::string> cubes;
    char value = '1';
    int line = 0;
};

// `.latch input output [type control] [init]`; an empty control means
// none was given (or NIL). init: 0, 1, 2 (don't care) or 3 (unknown).
struct Latch {
    std::string input, output, type, control;
    int init = 3;
    int line = 0;
};

// `.subckt model formal=actual ...`
struct Call {
    std::string model;
    std::vector<std::pair<std::string, std::string>> bindings;  // formal, actual
    int line = 0;
};

struct Model {
    std::string name;
    int line = 0;
    int inputs_line = 0, outputs_line = 0;
    std::vector<std::string> inputs, outputs;
    std::vector<Cover> covers;
    std::vector<Latch> latches;
    std::vector<Call> calls;
};

struct Design {
    std::vector<Model> models;  // in file order; the first is the top
};

// A fault in the input, reported as FILE:LINE: error: message.
struct Error : std::runtime_error {
    int line;
    Error(int at, const std::string& message) : std::runtime_error(message), line(at) {}
};

}  // namespace blif
