// BLIF covers mapped to gates: the gates each cover form costs, and the
// function of the mapped netlist against the cover's own truth table, for
// every form and for random covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "blif/mapper.h"
#include "blif/reader.h"

namespace {

std::vector<blif::Circuit> map_text(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> notices;
    return blif::map_design(blif::read_design(in, notices));
}

// Output values of a combinational circuit for one input assignment; the
// gates come in an order where every net is made before it is read.
std::vector<int> simulate(const blif::Circuit& c, const std::vector<int>& inputs)
{
    std::vector<int> v(c.names.size(), 0);
    for (std::size_t k = 0; k < c.inputs.size(); ++k) v[c.inputs[k]] = inputs[k];
    for (int n : c.ones) v[n] = 1;
    for (const blif::Gate& g : c.gates) {
        int all = 1, any = 0, parity = 0;
        for (int n : g.inputs) {
            all &= v[n];
            any |= v[n];
            parity ^= v[n];
        }
        const std::map<std::string, int> result = {{"and", all},    {"nand", !all},     {"or", any},
                                                   {"nor", !any},   {"xor", parity},    {"xnor", !parity},
                                                   {"not", !v[g.inputs[0]]}, {"buff", v[g.inputs[0]]}};
        v[g.outputs[0]] = result.at(g.type);
    }
    std::vector<int> out;
    for (int n : c.outputs) out.push_back(v[n]);
    return out;
}

// The cover's own meaning: 1 when an input row matches a cube of the
// on-set, or matches no cube of the off-set.
int cover_value(const std::vector<std::string>& cubes, char value, unsigned row)
{
    if (cubes.empty()) return 0;  // no cube line: the constant 0, whatever the value
    for (const std::string& cube : cubes) {
        bool match = true;
        for (std::size_t k = 0; k < cube.size(); ++k)
            if (cube[k] != '-' && (cube[k] == '1') != (((row >> k) & 1) != 0)) match = false;
        if (match) return value == '1';
    }
    return value == '0';
}

std::string cover_text(unsigned inputs, const std::vector<std::string>& cubes, char value)
{
    std::string text = ".model m\n.inputs";
    for (unsigned k = 0; k < inputs; ++k) text += " i" + std::to_string(k);
    text += "\n.outputs y\n.names";
    for (unsigned k = 0; k < inputs; ++k) text += " i" + std::to_string(k);
    text += " y\n";
    for (const std::string& cube : cubes) text += (cube.empty() ? "" : cube + " ") + value + "\n";
    return text + ".end\n";
}

void expect_same_function(unsigned inputs, const std::vector<std::string>& cubes, char value)
{
    const blif::Circuit c = map_text(cover_text(inputs, cubes, value)).at(0);
    for (unsigned row = 0; row < (1u << inputs); ++row) {
        std::vector<int> in;
        for (unsigned k = 0; k < inputs; ++k) in.push_back((row >> k) & 1);
        ASSERT_EQ(simulate(c, in).at(0), cover_value(cubes, value, row))
            << cover_text(inputs, cubes, value) << "row " << row;
    }
}

std::string gate_types(const blif::Circuit& c)
{
    std::vector<std::string> types;
    for (const blif::Gate& g : c.gates) types.push_back(g.type);
    std::sort(types.begin(), types.end());
    std::string text;
    for (const std::string& t : types) text += (text.empty() ? "" : " ") + t;
    return text;
}

TEST(BlifCovers, EachFormCostsTheFewestGatesAndKeepsItsFunction)
{
    struct Row {
        unsigned inputs;
        std::vector<std::string> cubes;
        char value;
        const char* gates;  // sorted gate types of the whole circuit
    } rows[] = {
        {2, {"11"}, '1', "and"},
        {2, {"00"}, '1', "nor"},
        {2, {"00"}, '0', "or"},
        {2, {"11"}, '0', "nand"},
        {2, {"10"}, '1', "and not"},
        {2, {"01"}, '0', "nand not"},
        {2, {"10", "01"}, '1', "xor"},
        {2, {"11", "00"}, '1', "xnor"},
        {2, {"10", "01"}, '0', "xnor"},
        {2, {"0-", "-0"}, '1', "nand"},
        {2, {"1-", "-1"}, '1', "or"},
        {3, {"11-", "-11", "1-1"}, '1', "and and and or"},
        {3, {"1-0", "01-"}, '0', "and and nor not not"},
        {3, {"111", "111", "1-1"}, '1', "and"},  // a repeated cube, a cube inside another
        {3, {"110", "111", "0-1"}, '1', "and and not or"},  // 11- merged from two
        {2, {"1-"}, '1', "buff"},                // the output port needs a net of its name
        {1, {"0"}, '1', "not"},
        {1, {"0", "1"}, '1', ""},                // a tautology is the constant 1
        {2, {"10", "1-"}, '0', "not"},
        {0, {""}, '1', ""},
        {0, {}, '1', ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(cover_text(r.inputs, r.cubes, r.value));
        const blif::Circuit c = map_text(cover_text(r.inputs, r.cubes, r.value)).at(0);
        EXPECT_EQ(gate_types(c), r.gates);
        expect_same_function(r.inputs, r.cubes, r.value);
    }
}

TEST(BlifCovers, RandomCoversKeepTheirFunction)
{
    std::mt19937 random(26);
    for (int trial = 0; trial < 300; ++trial) {
        const unsigned inputs = 1 + random() % 4;
        std::vector<std::string> cubes(random() % 5);
        for (std::string& cube : cubes)
            for (unsigned k = 0; k < inputs; ++k) cube += "01-"[random() % 3];
        expect_same_function(inputs, cubes, random() % 2 ? '1' : '0');
    }
}

TEST(BlifCovers, InvertersAndIdenticalCoversAreShared)
{
    const auto c = map_text(
        ".model m\n.inputs a b c\n.outputs x y z w\n"
        ".names a b x\n10 1\n"
        ".names a c y\n10 1\n"   // b and c complemented: one inverter each
        ".names c b z\n10 1\n"   // the same inverter of b
        ".names a c n\n10 1\n"   // identical to y
        ".names n w\n1 1\n");    // w is n, which is y
    EXPECT_EQ(gate_types(c.at(0)), "and and and buff not not");
    // x = a&~b, y = a&~c, z = c&~b, w = y through a buffer
    for (unsigned row = 0; row < 8; ++row) {
        const int a = row & 1, b = (row >> 1) & 1, cc = (row >> 2) & 1;
        EXPECT_EQ(simulate(c.at(0), {a, b, cc}), (std::vector<int>{a & !b, a & !cc, cc & !b, a & !cc}));
    }
}

TEST(BlifCovers, InverterCoversLendTheirNameAndDoubleInversionsVanish)
{
    const auto c = map_text(
        ".model m\n.inputs a b\n.outputs y z\n"
        ".names a na\n0 1\n"
        ".names na nna\n0 1\n"
        ".names nna b y\n01 1\n"  // ~a & b: the inverter of a is na
        ".names nna z\n1 1\n");   // z is a through a buffer
    EXPECT_EQ(gate_types(c.at(0)), "and buff not");
    const blif::Circuit& circuit = c.at(0);
    const auto inverter = std::find_if(circuit.gates.begin(), circuit.gates.end(),
                                       [](const blif::Gate& g) { return g.type == "not"; });
    EXPECT_EQ(circuit.names[inverter->outputs[0]], "na");
}

TEST(BlifCovers, AnInverterThatIsAGatesOnlyReaderFoldsIntoIt)
{
    const auto c = map_text(
        ".model m\n.inputs a b c\n.outputs y z\n"
        ".names a b n\n11 1\n"   // n is read complemented only: one nand
        ".names n c y\n01 1\n"
        ".names a c p\n11 1\n"   // p is read both ways: and, inverter kept
        ".names p b z\n01 1\n"
        ".names p b q\n11 1\n"
        ".names q r\n1 1\n");
    const blif::Circuit& circuit = c.at(0);
    EXPECT_EQ(gate_types(circuit), "and and and and nand not");
    for (unsigned row = 0; row < 8; ++row) {
        const int a = row & 1, b = (row >> 1) & 1, cc = (row >> 2) & 1;
        EXPECT_EQ(simulate(circuit, {a, b, cc}), (std::vector<int>{(!(a & b) ? 1 : 0) & cc, (!(a & cc) ? 1 : 0) & b}));
    }
    EXPECT_NE(std::find(circuit.aliases.begin(), circuit.aliases.end(), std::make_pair(std::string("n"), std::string("not n$not"))),
              circuit.aliases.end());
}

}  // namespace
