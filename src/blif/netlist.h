// The gate netlist a BLIF design is mapped to: per model one circuit of
// one-bit simple gates, flip-flops and calls of the other circuits.
#pragma once

#include <string>
#include <vector>

namespace blif {

struct Gate {
    std::string type;           // and, nand, or, nor, xor, xnor, not, buff, dff, or a circuit's name
    std::string label;          // only for calls
    std::vector<int> inputs;    // node numbers
    std::vector<int> outputs;
};

struct Circuit {
    std::string name;
    std::vector<std::string> names;  // node number -> net name in the description
    std::vector<int> inputs, outputs, zeros, ones;
    std::vector<Gate> gates;
    std::vector<bool> dead;  // per node: no longer driven (its gate now drives another net)
    // Signals of the BLIF model that have no net of their own name here,
    // each with what it became, for the comment table.
    std::vector<std::pair<std::string, std::string>> aliases;
};

}  // namespace blif
