// State-machine subprograms of the functional simulator: the numbering and
// ownership check of the states, and the writer of their transition paths.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/records.h"

namespace funcgen {

// Gate `mark` of an item while states are numbered: not yet reached, or on
// the path being followed; otherwise the number of the owning state.
constexpr int ASM_UNREACHED = -1;
constexpr int ASM_FOLLOWING = -2;

// The state items in gatelist order (state k is states[k]), and whether
// any structural error was reported for the machine.
struct AsmStates {
    std::vector<gate*> states;
    bool erroneous = false;
};

// One ownership walk from a state through its decision and output boxes.
struct AsmWalk {
    int state;
    const char* network;     // name for messages
    const char* state_name;  // the state gate's own name
    bool erroneous = false;
};

// Numbers the states, marks every item with its owner and reports states
// missing, unreachable items, circular paths and items in two states.
AsmStates number_states(network* nw);
// The walk over the readers of a destination net, and over one item.
void walk_net_readers(net* n, AsmWalk& walk);
void walk_item(gate* item, AsmWalk& walk);

enum class AsmMode { release = 0, drive = 1 };

// What the path writer needs besides the item and its indent.
struct AsmPath {
    std::FILE* out;
    AsmMode mode;
    std::string state_variable;
    const net* clock;  // nullptr: next-state assignments are unguarded
};

// Writes the paths through the readers of a destination net, and through
// one item. Only called for machines without structural errors, whose
// paths end at states after at most one visit per item.
void write_net_paths(const net* n, const std::string& indent, const AsmPath& path);
void write_item_paths(const gate* item, const std::string& indent, const AsmPath& path);

// An item's label: the name of its own (first input) net.
const char* item_label(const gate* item);
// The nets of an item's first attribute (outputs or conditions); null
// where a name did not resolve.
const std::vector<net*>& item_nets(const gate* item);

}  // namespace funcgen
