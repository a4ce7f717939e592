// Reader for ISCAS .bench netlists: INPUT(x), OUTPUT(y) and
// "y = GATE(a, b, ...)" lines; '#' starts a comment.
#pragma once

#include <algorithm>
#include <cctype>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Only kind is folded to upper case; net names keep their spelling, so "G1" and "g1" are different
// nets.
struct Gate {
    std::string kind;  // upper case: AND, NAND, OR, NOR, NOT, BUFF, XOR, XNOR, DFF, ...
    std::string output;
    std::vector<std::string> inputs;
    int line = 0;  // line number in the file, for messages
};

// Holds what the text says, unchecked: duplicate declarations, undriven nets and unknown gate
// types all get through, and a gate may read a net that a later gate drives.
struct Netlist {
    std::vector<std::string> inputs;   // in file order
    std::vector<std::string> outputs;  // in file order
    std::vector<Gate> gates;
};

// Carriage returns count as blanks, so files with CRLF line ends read the same. Text that is all
// blank gives an empty string.
inline std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

inline std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Thrown with "line N: what went wrong".
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits "NAME(arg, arg)" into NAME and its arguments.
inline bool split_call(const std::string& text, std::string& name, std::vector<std::string>& args) {
    const auto open = text.find('(');
    // Pairs the first '(' with the last ')', and only blanks may follow it.
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open ||
        !trim(text.substr(close + 1)).empty())
        return false;
    name = upper(trim(text.substr(0, open)));
    args.clear();
    std::string inner = text.substr(open + 1, close - open - 1);
    std::size_t start = 0;
    while (true) {
        const auto comma = inner.find(',', start);
        // Without a further comma, comma is npos and the length runs past the end, which substr
        // clips. For "a, b" the passes take "a" from 0 and " b" from 2, trimmed to "b".
        const std::string arg = trim(inner.substr(start, comma - start));
        // Refuses "AND()", "AND(a,,b)" and "AND(a,)". Arguments found earlier stay in args, so
        // callers must not use it after false.
        if (arg.empty()) return false;
        args.push_back(arg);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !name.empty();
}

inline Netlist read(std::istream& in) {
    Netlist nl;
    std::string raw;
    for (int line_no = 1; std::getline(in, raw); ++line_no) {
        // With no '#', find gives npos and the whole line is kept.
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        const auto fail = [&](const std::string& what) {
            throw ParseError("line " + std::to_string(line_no) + ": " + what);
        };
        std::string name;
        std::vector<std::string> args;
        // A line without '=' can only be a port declaration, which takes exactly one name.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            if (!split_call(line, name, args) || args.size() != 1)
                fail("expected INPUT(name), OUTPUT(name) or name = GATE(...)");
            if (name == "INPUT")
                nl.inputs.push_back(args[0]);
            else if (name == "OUTPUT")
                nl.outputs.push_back(args[0]);
            else
                fail("unknown declaration " + name);
            continue;
        }
        Gate gate;
        gate.line = line_no;
        gate.output = trim(line.substr(0, eq));
        if (gate.output.empty() || !split_call(line.substr(eq + 1), gate.kind, gate.inputs))
            fail("expected name = GATE(inputs)");
        nl.gates.push_back(std::move(gate));
    }
    return nl;
}

}  // namespace bench
