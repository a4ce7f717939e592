// One functional block built in a fresh network and run through the code
// generator, for tests of its text and its messages.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/records.h"

// A pin's net: its name (also its C name, see Block), width, active low.
struct BlockPin {
    std::string name;
    int width = 1;
    bool low = false;
};

using Attributes = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct Block {
    Block(int type, std::vector<BlockPin> in, std::vector<BlockPin> out, Attributes attributes = {},
          std::string cname_prefix = "")
        : type(type), in(std::move(in)), out(std::move(out)), attributes(std::move(attributes)),
          cname_prefix(std::move(cname_prefix))
    {
    }

    int type;
    std::vector<BlockPin> in;
    std::vector<BlockPin> out;
    Attributes attributes;
    std::string cname_prefix;  // C names are this prefix and the source name
};

struct BlockText {
    std::string code;  // every phase's text in order, C names renumbered
    std::string err;
    int bad = 0;       // cktbad afterwards
};

// Type codes of cktfunc that depend on the program.
constexpr int SHIFTER = 47;
constexpr int RAM = 55;

// Builds the block in a fresh run (32-bit-long target, unless `host`) and
// writes it: declarations and outputs from state first for the stateful
// blocks, then the gate code through write_gate_code.
BlockText generate_block(const Block& block, bool host = false);

// One-bit pins "<prefix>0" .. "<prefix><count-1>".
std::vector<BlockPin> bits(const std::string& prefix, int count);

// A row of a table of block cases.
struct BlockCase {
    const char* what;
    Block block;
    std::string code;
    std::string err = "";
};

inline void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }

// Checks one row: the exact code, the exact messages, and cktbad set
// exactly when a message was written.
void expect_block(const BlockCase& c);
