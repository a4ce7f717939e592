// Records and routines of the threaded code for the cases that shape them:
// wide gates, shadow blocks, empty blocks, flip-flops, names in comments.
#include <gtest/gtest.h>

#include "eventgen/eventgen.h"
#include "model/globals.h"
#include "model/program.h"
#include "simbuild.h"
#include "support/netbuild.h"

namespace {

class Records : public ::testing::Test {
protected:
    void SetUp() override { reset_globals(); }
};

// The routine names of the C file's enum Routine, by number.
std::vector<std::string> routine_enum(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t at = text.find("enum Routine\n{\n");
    if (at == std::string::npos) return names;
    std::size_t end = text.find("};", at);
    std::string name;
    for (std::size_t i = text.find('{', at) + 1; i < end; ++i) {
        char ch = text[i];
        if (ch == ',' || ch == '\n' || ch == ' ') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name += ch;
        }
    }
    if (!name.empty()) names.push_back(name);
    return names;
}

// The numbers of a table written as text (NAME_text: string literals,
// four bits a character, the lowest first, lower case where more follow),
// each less 1.
std::vector<long> text_table(const std::string& text, const std::string& table)
{
    std::vector<long> numbers;
    std::size_t at = text.find("static const char " + table + "_text[] =\n");
    if (at == std::string::npos) return numbers;
    std::size_t end = text.find(";\n", at);
    long v = 0;
    int shift = 0;
    bool quoted = false;
    for (std::size_t i = text.find('\n', at); i < end; ++i) {
        char ch = text[i];
        if (ch == '"') {
            quoted = !quoted;
        } else if (quoted && ch >= 'a' && ch <= 'p') {
            v |= static_cast<long>(ch - 'a') << shift;
            shift += 4;
        } else if (quoted && ch >= 'A' && ch <= 'P') {
            numbers.push_back((v | static_cast<long>(ch - 'A') << shift) - 1);
            v = 0;
            shift = 0;
        }
    }
    return numbers;
}

// Row `number` of the named record table (Ninit, Ginit as text; Oinit,
// Pinit, Finit as initializers): its fields, routines by their names.
std::vector<std::string> row_of(const std::string& text, const std::string& table, int number)
{
    std::vector<std::string> fields;
    if (table == "Ninit" || table == "Ginit") {
        const std::vector<long> numbers = text_table(text, table);
        const std::vector<std::string> routines = routine_enum(text);
        const std::size_t width = table == "Ninit" ? 5 : 7;
        for (std::size_t k = 0; k < width && (number + 1) * width <= numbers.size(); ++k) {
            long v = numbers[number * width + k];
            bool routine = table == "Ninit" ? k == 2 : k >= 2 && k <= 4;
            fields.push_back(routine && v >= 0 && v < static_cast<long>(routines.size()) ? routines[v]
                                                                                           : std::to_string(v));
        }
        return fields;
    }
    std::string head = "static const int " + table + "[] =\n{\n";
    std::size_t at = text.find(head);
    if (at == std::string::npos) return fields;
    at += head.size();
    for (int i = 0; i < number; ++i) {
        at = text.find('\n', at);
        if (at == std::string::npos || text.compare(at + 1, 2, "};") == 0) return fields;
        ++at;
    }
    std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    for (std::size_t from = 0, comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
        fields.push_back(line.substr(from, comma - from));
    return fields;
}

using Words = std::vector<std::string>;

network* wide(int width, int type, const char* word)
{
    NetBuild b("wide");
    net* y = b.output("y");
    b.add(type, b.inputs(width), {y}, "", word);
    return b.finish();
}

TEST_F(Records, WideGatesStartAtTheirTrueCount)
{
    // and counts inputs at 0, or counts inputs at 1.
    std::string text = generate_c(wide(9, gt::AND, "and"));
    EXPECT_EQ(row_of(text, "Ginit", 0), (Words{"9", "9", "R_UP9", "R_DN9", "R_QUEUE", "1", "0"}));
    EXPECT_NE(text.find(",&&UP10,&&DN10,&&QUEUE,"), std::string::npos);
    EXPECT_EQ(text.find("UP11"), std::string::npos);

    text = generate_c(wide(9, gt::OR, "or"));
    EXPECT_EQ(row_of(text, "Ginit", 0)[2], "R_UP0");
}

TEST_F(Records, CounterRoutinesReachTheLargestFanIn)
{
    std::string text = generate_c(wide(12, gt::NOR, "nor"));
    EXPECT_NE(text.find(",&&UP10,&&DN10,&&UP11,&&DN11,&&UP12,&&DN12,&&QUEUE,"), std::string::npos);
    // The routine numbers follow the routine table's order.
    EXPECT_NE(text.find(" R_UP12, R_DN12, R_QUEUE,"), std::string::npos);
    EXPECT_NE(text.find("UP10:\n   shp2->Up = &&UP11;\n   shp2->Down = &&DN11;\n"), std::string::npos);
    EXPECT_NE(text.find("UP12:\n   shp = shp->Next;\n"), std::string::npos);
    EXPECT_NE(text.find("DN12:\n   shp2->Up = &&UP11;\n"), std::string::npos);
}

TEST_F(Records, ShadowBlocksOfReadersAndMonitors)
{
    // n is read by two gates and is an output: three shadows, the monitor
    // last with the 1 variant. a is a primary input: no 1 variants.
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("c");
    net* n = b.output("n");
    net* y = b.output("y");
    net* z = b.output("z");
    b.add(gt::NAND, {a, c}, {n}, "", "nand");
    b.add(gt::AND, {n, a}, {y}, "", "and");
    b.add(gt::OR, {n, c}, {z}, "", "or");
    network* nw = b.finish();
    std::string text = generate_c(nw);
    // Readers in order of attachment. a: N0 (nand), N1 (and); c: N2, N3.
    EXPECT_EQ(row_of(text, "Ninit", 0), (Words{"1", "-1", "R_EVDN", "0", "-1"}));
    EXPECT_EQ(row_of(text, "Ninit", 1), (Words{"-1", "0", "R_EVDN", "1", "-1"}));
    EXPECT_EQ(row_of(text, "Ninit", 3), (Words{"-1", "2", "R_EVUP", "2", "-1"}));
    // n starts at 1: its and reader counts zeros (EVUP), its or reader ones (EVDN).
    EXPECT_EQ(n->mark, 4);
    EXPECT_EQ(row_of(text, "Ninit", 4), (Words{"5", "-1", "R_EVUP", "1", "0"}));
    EXPECT_EQ(row_of(text, "Ninit", 5), (Words{"6", "4", "R_EVDN", "2", "0"}));
    EXPECT_EQ(row_of(text, "Ninit", 6), (Words{"-1", "5", "R_MONITOR1", "1", "0"}));
    EXPECT_EQ(row_of(text, "Ginit", 0), (Words{"4", "6", "R_UP2", "R_DN2", "R_QUEUE", "1", "1"}));
    EXPECT_EQ(row_of(text, "Oinit", 0), Words{"6"});
    EXPECT_EQ(row_of(text, "Oinit", 1), Words{"7"});
    EXPECT_EQ(row_of(text, "Oinit", 2), Words{"8"});
    EXPECT_EQ(row_of(text, "Oinit", 3), Words{});
    EXPECT_NE(text.find("NSHADOW N[9];\nGSHADOW G[3];\nNSHADOW T[3];\nNSHADOW *Head[3];\nNSHADOW *Outputs[3];\n"),
              std::string::npos);
}

TEST_F(Records, DrivenNetWithoutReadersGetsAShadowOfItsOwn)
{
    // The and gate's output is no_connect: no readers, not an output.
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("c");
    net* y = b.output("y");
    net* unused = b.wire("unused", 1, NO_CONNECT);
    net* after = b.wire("after");
    net* z = b.output("z");
    b.add(gt::AND, {a, c}, {unused}, "", "and");
    b.add(gt::NOT, {a}, {y}, "", "not");
    b.add(gt::NOT, {c}, {after}, "", "not");
    b.add(gt::BUFF, {after}, {z}, "", "buff");
    network* nw = b.finish();
    std::string text = generate_c(nw);
    int own = unused->mark;
    EXPECT_NE(own, after->mark);
    EXPECT_EQ(row_of(text, "Ninit", own), (Words{"-1", "-1", "R_MONITOR1", "0", "0"}));
    std::string name = std::to_string(own);
    EXPECT_EQ(row_of(text, "Ginit", 0), (Words{name, name, "R_UP2", "R_DN2", "R_QUEUE", "1", "0"}));

    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    EXPECT_EQ(sim.run("1 1\n0 1\n1 1\n0 0\n1 0\n").out, "0,0\n1,0\n0,0\n1,1\n0,1\n");
}

TEST_F(Records, NoGatesAndNoInputs)
{
    NetBuild b("bare");
    b.output("y", 1, CONE);
    network* nw = b.finish();
    std::string text = generate_c(nw);
    EXPECT_NE(text.find("#define INPINIT {};\nlong Old[0] = INPINIT;\nlong New[0] = INPINIT;\n"),
              std::string::npos);
    // One level list whose trailer returns; no gate table, arrays of one.
    EXPECT_NE(text.find("   for (i = 0; i < 1; i++)\n   {\n      T[i].Next = 0;\n"), std::string::npos);
    EXPECT_NE(text.find("rtn[i < 0 ? R_TRAILER : R_TRAILER1]"), std::string::npos);
    EXPECT_NE(text.find("GSHADOW G[1];\n"), std::string::npos);
    EXPECT_EQ(text.find("Ginit"), std::string::npos);
    EXPECT_EQ(row_of(text, "Ninit", 0), (Words{"-1", "-1", "R_MONITOR", "1", "-1"}));

    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    EXPECT_EQ(sim.run("0\n\n0\n").out, "1\n\n1\n");
}

TEST_F(Records, FlipflopInputsKeepPinRecords)
{
    // A D flip-flop toggling through an inverter while c is 1. Its reader
    // shadows name pin records, not gate shadows; the flip-flop has no gate
    // shadow, and the net it drives has no driver in the threaded code.
    NetBuild b("toggle");
    net* c = b.input("c");
    net* q = b.output("q");
    net* dn = b.wire("dn");
    b.add(gt::DFF, {dn, c}, {q}, "", "dff");
    b.add(gt::NOT, {q}, {dn}, "", "not");
    network* nw = b.finish();
    std::string text = generate_c(nw);

    Words c_row = row_of(text, "Ninit", c->mark), dn_row = row_of(text, "Ninit", dn->mark);
    ASSERT_EQ(c_row.size(), 5u);
    ASSERT_EQ(dn_row.size(), 5u);
    EXPECT_EQ(c_row, (Words{"-1", "-1", "R_FFIN", c_row[3], "-1"}));
    EXPECT_EQ(dn_row, (Words{"-1", "-1", "R_FFIN1", dn_row[3], "0"}));
    EXPECT_NE(c_row[3], dn_row[3]);
    const std::string q_first = std::to_string(q->mark), q_last = std::to_string(q->mark + 1);
    EXPECT_EQ(row_of(text, "Ninit", q->mark), (Words{q_last, "-1", "R_NOT", "0", "-1"}));
    EXPECT_EQ(row_of(text, "Ninit", q->mark + 1), (Words{"-1", q_first, "R_MONITOR", "0", "-1"}));
    EXPECT_EQ(row_of(text, "Ginit", 1), Words{});
    // Pin records hold their net's first value: dn starts at 1.
    EXPECT_EQ(row_of(text, "Pinit", std::stoi(dn_row[3])), (Words{"1", "0"}));
    EXPECT_EQ(row_of(text, "Pinit", std::stoi(c_row[3])), (Words{"0", "0"}));
    EXPECT_EQ(row_of(text, "Finit", 0),
              (Words{dn_row[3], "-1", c_row[3], "-1", "-1", "-1", "0", q_first, q_last, "-1", "-1"}));
    EXPECT_NE(text.find(" R_NOT1, R_FFIN, R_FFIN1\n};"), std::string::npos);
    EXPECT_NE(text.find(",&&NOT1,&&FFIN,&&FFIN1};"), std::string::npos);
    EXPECT_NE(text.find("r[2] == R_FFIN || r[2] == R_FFIN1"), std::string::npos);

    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    EXPECT_EQ(sim.run("1\n1\n0\n1\n1\n").out, "0\n1\n0\n0\n1\n");
}

TEST_F(Records, NamesCannotEndTheClosingComment)
{
    NetBuild b("a*/b */ */");
    net* a = b.input("a");
    net* y = b.output("y");
    b.add(gt::NOT, {a}, {y}, "", "not");
    std::string text = generate_c(b.finish());
    EXPECT_NE(text.find("} /* a*\\/b *\\/ *\\/ */\n"), std::string::npos);
}
}  // namespace
