// Records and routines of the threaded code for the cases that shape them:
// wide gates, shadow blocks, empty blocks, names in comments.
#include <gtest/gtest.h>

#include "eventgen/eventgen.h"
#include "model/conngbls.h"
#include "model/program.h"
#include "simbuild.h"
#include "support/netbuild.h"

namespace {

class Records : public ::testing::Test {
protected:
    void SetUp() override { reset_globals(); }
};

// The data words of the shadow record with the given name, host style.
std::vector<std::string> words_of(const std::string& text, const std::string& name, int count)
{
    std::vector<std::string> words;
    std::string label = "asm(\"" + name + ":\\n\");\n";
    std::size_t at = text.find(label);
    if (at == std::string::npos) return words;
    at += label.size();
    const std::string head = "asm(\"\\t.quad\\t";
    for (int i = 0; i < count; ++i) {
        if (text.compare(at, head.size(), head) != 0) break;
        std::size_t end = text.find("\\n\");\n", at);
        words.push_back(text.substr(at + head.size(), end - at - head.size()));
        at = end + 6;
    }
    return words;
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
    EXPECT_EQ(words_of(text, "G000000", 6),
              (Words{"N000009", "N000009", "UP9", "DN9", "QUEUE", "Head+8"}));
    EXPECT_NE(text.find(",&&UP10,&&DN10,&&QUEUE,"), std::string::npos);
    EXPECT_EQ(text.find("UP11"), std::string::npos);

    text = generate_c(wide(9, gt::OR, "or"));
    EXPECT_EQ(words_of(text, "G000000", 4)[2], "UP0");
}

TEST_F(Records, CounterRoutinesReachTheLargestFanIn)
{
    std::string text = generate_c(wide(12, gt::NOR, "nor"));
    EXPECT_NE(text.find(",&&UP10,&&DN10,&&UP11,&&DN11,&&UP12,&&DN12,&&QUEUE,"), std::string::npos);
    EXPECT_EQ(words_of(text, "AUP12", 1), Words{"UP12"});
    EXPECT_EQ(words_of(text, "ADN12", 1), Words{"DN12"});
    EXPECT_NE(text.find("UP10:\nasm(\"UP10:\\n\");\n   shp2->Up = AUP11;\n   shp2->Down = ADN11;\n"),
              std::string::npos);
    EXPECT_NE(text.find("UP12:\nasm(\"UP12:\\n\");\n   shp = shp->Next;\n"), std::string::npos);
    EXPECT_NE(text.find("DN12:\nasm(\"DN12:\\n\");\n   shp2->Up = AUP11;\n"), std::string::npos);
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
    EXPECT_EQ(words_of(text, "N000000", 5), (Words{"N000001", "0", "EVDN", "G000000", "0"}));
    EXPECT_EQ(words_of(text, "N000001", 5), (Words{"0", "N000000", "EVDN", "G000001", "0"}));
    EXPECT_EQ(words_of(text, "N000003", 5), (Words{"0", "N000002", "EVUP", "G000002", "0"}));
    // n starts at 1: its and reader counts zeros (EVUP), its or reader ones (EVDN).
    EXPECT_EQ(n->mark, 4);
    EXPECT_EQ(words_of(text, "N000004", 5), (Words{"N000005", "0", "EVUP", "G000001", "G000000"}));
    EXPECT_EQ(words_of(text, "N000005", 5), (Words{"N000006", "N000004", "EVDN", "G000002", "G000000"}));
    EXPECT_EQ(words_of(text, "N000006", 5), (Words{"0", "N000005", "MONITOR1", "1", "G000000"}));
    EXPECT_EQ(words_of(text, "G000000", 2), (Words{"N000004", "N000006"}));
    EXPECT_EQ(words_of(text, "Outputs", 3), (Words{"N000006", "N000007", "N000008"}));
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
    std::string name = "N" + std::string(6 - std::to_string(own).size(), '0') + std::to_string(own);
    EXPECT_EQ(words_of(text, name, 5), (Words{"0", "0", "MONITOR1", "0", "G000000"}));
    EXPECT_EQ(words_of(text, "G000000", 2), (Words{name, name}));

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
    EXPECT_EQ(words_of(text, "Head", 2), Words{"T000000"});
    EXPECT_EQ(words_of(text, "T000000", 5), (Words{"0", "Head+0", "TRAILER1", "Head+0", "0"}));
    EXPECT_EQ(words_of(text, "N000000", 5), (Words{"0", "0", "MONITOR", "1", "0"}));

    BuiltSim sim = build_sim(nw);
    ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
    EXPECT_EQ(sim.run("0\n\n0\n").out, "1\n\n1\n");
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
