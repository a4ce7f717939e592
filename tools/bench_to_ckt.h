// The conversion of bench2ckt: an ISCAS .bench netlist read into gates and
// written as a circuit description. Errors are thrown as ConvertError with
// the message bench2ckt prints after its name.
#pragma once

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench2ckt {

// Turns .bench text into a circuit description in two passes over a Bench value. read_bench fills
// it line by line, using trim, type_word and split_args, and stops at the first bad line through
// fail, which puts the line number in the message. write_circuit then adds what the target form
// needs, clock pins and output buffers, before it prints. Names stay raw until printing, where
// name() quotes them or throws, so the output stream may already hold part of a circuit when an
// error arrives.
struct ConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};


// Inputs keep the order of the netlist's argument list. A dff read from a file has no clock pin
// here; write_circuit appends it as the last input.
struct Gate {
    std::string type;  // type word of the description language
    std::vector<std::string> inputs;
    std::string output;
};

struct Bench {
    std::vector<std::string> inputs, outputs;
    std::vector<Gate> gates;
};

inline std::string trim(const std::string& s)
{
    auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

inline std::string lower(std::string s)
{
    // The cast to unsigned char is required: tolower has undefined behaviour for negative values
    // other than EOF, which a plain char above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

[[noreturn]] inline void fail(int line, const std::string& message)
{
    throw ConvertError("line " + std::to_string(line) + ": " + message);
}

// Matches in any case and returns an empty string for an unknown type, which read_bench reports as
// an error. Both BUF and BUFF become "buff".
inline std::string type_word(const std::string& bench_type)
{
    static const std::pair<const char*, const char*> table[] = {
        {"and", "and"}, {"nand", "nand"}, {"or", "or"},     {"nor", "nor"},   {"not", "not"},
        {"buff", "buff"}, {"buf", "buff"}, {"xor", "xor"}, {"xnor", "xnor"}, {"dff", "dff"}};
    for (const auto& [from, to] : table)
        if (lower(bench_type) == from) return to;
    return "";
}

// Empty text yields an empty list, not one empty name, because getline then extracts nothing.
inline std::vector<std::string> split_args(const std::string& text)
{
    std::vector<std::string> args;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) args.push_back(trim(item));
    return args;
}

inline Bench read_bench(std::istream& in)
{
    Bench bench;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // Without a '#', find gives npos and substr keeps the whole line. Lines holding just a
        // comment still count in the line number.
        std::string text = trim(raw.substr(0, raw.find('#')));
        if (text.empty()) continue;
        auto open = text.find('('), close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            fail(line, "expected a parenthesised argument list");
        std::string args = text.substr(open + 1, close - open - 1);
        auto equals = text.find('=');
        // An '=' before the parenthesis marks a gate; otherwise the line must be INPUT or OUTPUT.
        // "G10 = NAND(G1, G3)" gives output G10, type nand and inputs G1 and G3, while "INPUT(G1)"
        // has no '=' and is handled here.
        if (equals == std::string::npos || equals > open) {
            std::string keyword = lower(trim(text.substr(0, open)));
            if (keyword == "input")
                bench.inputs.push_back(trim(args));
            else if (keyword == "output")
                bench.outputs.push_back(trim(args));
            else
                fail(line, "unknown statement " + keyword);
            continue;
        }
        Gate gate;
        gate.output = trim(text.substr(0, equals));
        std::string bench_type = trim(text.substr(equals + 1, open - equals - 1));
        gate.type = type_word(bench_type);
        if (gate.type.empty()) fail(line, "unsupported gate type " + bench_type);
        gate.inputs = split_args(args);
        bench.gates.push_back(gate);
    }
    return bench;
}

inline bool is_word_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '*' || c == '-' || c == '.' ||
           c == '_';
}

// A name as the description language reads it back: plain when it is one
// word and no keyword, else in double quotes.
inline std::string name(const std::string& text)
{
    static const std::set<std::string> keywords = {
        "circuit", "endcircuit", "input",  "inputs", "output", "outputs", "wire",    "fault",
        "io",      "ios",        "cktname", "zero",  "zeros",  "zeroes",  "one",     "ones",
        "romword", "plaword",    "comment"};
    // A quoted name is written with no escape for an inner quote, so such a name can't be
    // expressed and is refused.
    if (text.find('"') != std::string::npos) throw ConvertError("name " + text + " holds a double quote");
    // Keywords are compared in lower case, so "Input" is quoted too. The empty test is needed
    // since all_of is true for an empty string.
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), is_word_char) &&
                 !keywords.count(lower(text));
    return plain ? text : "\"" + text + "\"";
}

// "a" or "(a,b,c)", continuing long lists on further lines.
inline std::string pin_list(const std::vector<std::string>& names)
{
    if (names.size() == 1) return name(names[0]);
    std::string text = "(";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + name(names[i]);
    return text + ")";
}

inline void write_list(std::ostream& out, const char* keyword, const std::vector<std::string>& names)
{
    if (names.empty()) return;
    out << " " << keyword << " ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Breaks the line after every eighth name: with nine names the ninth, at index 8, starts a
        // new line.
        if (i) out << (i % 8 == 0 ? ",\n   " : ", ");
        out << name(names[i]);
    }
    out << "\n";
}

// Takes the netlist by value because it adds pins, gates and an input to its own copy.
inline void write_circuit(std::ostream& out, Bench bench, const std::string& circuit)
{
    std::set<std::string> inputs(bench.inputs.begin(), bench.inputs.end());
    std::set<std::string> read;
    bool has_dff = false;
    for (Gate& g : bench.gates) {
        if (g.type == "dff") {
            g.inputs.push_back("clock");
            has_dff = true;
        }
        // Must follow the clock push, so that the added clock counts as read and gets no
        // no_connect line below.
        read.insert(g.inputs.begin(), g.inputs.end());
    }
    if (has_dff) bench.inputs.push_back("clock");

    std::vector<std::string> outputs;
    std::set<std::string> seen;
    for (const std::string& o : bench.outputs) {
        if (!seen.insert(o).second) continue;
        // An output that is itself an input gets a buffer and a new name: input a listed as output
        // a yields a buff from a to a$out, and a$out is declared as the output. Marking a as read
        // keeps it from being written as unconnected.
        if (inputs.count(o)) {
            bench.gates.push_back({"buff", {o}, o + "$out"});
            read.insert(o);
            outputs.push_back(o + "$out");
        } else {
            outputs.push_back(o);
        }
    }

    out << " circuit " << name(circuit) << "\n";
    write_list(out, "inputs", bench.inputs);
    write_list(out, "outputs", outputs);
    // Inputs that feed no gate, buffers included, are declared no_connect.
    for (const std::string& in : bench.inputs)
        if (!read.count(in)) out << " wire " << name(in) << ",type=no_connect\n";
    for (const Gate& g : bench.gates)
        out << " " << g.type << " " << pin_list(g.inputs) << "," << name(g.output) << "\n";
    out << " endcircuit\n";
}

}  // namespace bench2ckt
