// Description writer: ports, constants, unread nets marked no_connect,
// one statement per gate; lists wrap after eight names.
#include "blif/writer.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace blif {
namespace {

bool word_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '$' || c == '*' || c == '-' || c == '.' || c == '_';
}

std::string lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void write_list(std::ostream& out, const char* keyword, const std::vector<int>& nodes, const Circuit& c)
{
    if (nodes.empty()) return;
    out << " " << keyword << " ";
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (k) out << (k % 8 == 0 ? ",\n   " : ", ");
        out << description_name(c.names[nodes[k]]);
    }
    out << "\n";
}

// "a" or "(a,b,c)", continued on further lines after every eighth name.
std::string pins(const std::vector<int>& nodes, const Circuit& c)
{
    if (nodes.size() == 1) return description_name(c.names[nodes[0]]);
    std::string text = "(";
    for (std::size_t k = 0; k < nodes.size(); ++k)
        text += (k ? (k % 8 == 0 ? ",\n    " : ",") : "") + description_name(c.names[nodes[k]]);
    return text + ")";
}

void write_circuit(std::ostream& out, const Circuit& c)
{
    out << " circuit " << description_name(c.name) << "\n";
    if (!c.aliases.empty()) {
        out << " comment BLIF signals without a net of their own name, and what they are:\n";
        for (const auto& [signal, what] : c.aliases) out << " comment   " << signal << " = " << what << "\n";
    }
    write_list(out, "inputs", c.inputs, c);
    write_list(out, "outputs", c.outputs, c);
    for (int n : c.zeros) out << " zero " << description_name(c.names[n]) << "\n";
    for (int n : c.ones) out << " one " << description_name(c.names[n]) << "\n";
    std::vector<bool> read(c.names.size(), false);
    for (const Gate& g : c.gates)
        for (int n : g.inputs) read[n] = true;
    for (int n : c.outputs) read[n] = true;
    // Nets nothing reads (an unused input, a dangling cover, a call output
    // left open) are declared unconnected, which the checks require.
    for (std::size_t n = 0; n < read.size(); ++n)
        if (!read[n] && !(n < c.dead.size() && c.dead[n])) out << " wire " << description_name(c.names[n]) << ",type=no_connect\n";
    for (const Gate& g : c.gates) {
        // A label stands at the very start of its line.
        out << (g.label.empty() ? " " : description_name(g.label) + ": ");
        out << g.type << " " << pins(g.inputs, c) << "," << pins(g.outputs, c) << "\n";
    }
    out << " endcircuit\n";
}

}  // namespace

std::string description_name(const std::string& name)
{
    static const std::set<std::string> keywords = {
        "circuit", "endcircuit", "input", "inputs", "output", "outputs", "wire",    "fault",   "io",     "ios",
        "cktname", "zero",       "zeros", "zeroes", "one",    "ones",    "romword", "plaword", "comment"};
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), word_char) && !keywords.count(lower(name));
    return plain ? name : "\"" + name + "\"";
}

void write_description(std::ostream& out, const std::vector<Circuit>& circuits, const std::string& source)
{
    out << " comment written by blif2ckt from " << source << "\n";
    for (const Circuit& c : circuits) write_circuit(out, c);
}

}  // namespace blif
