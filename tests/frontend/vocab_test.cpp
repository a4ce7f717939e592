// Gate type codes of both programs, net type words, fault kinds and the
// active-low naming rule.
#include <gtest/gtest.h>

#include "frontend/vocab.h"
#include "model/program.h"

namespace {

// A gate type word with the code expected under each program. The numberings part at shifter,
// which is 47 for func but 0, not recognised, for event; the later words tested here are one lower
// there, so asm_state is 49 against 48.
struct TypeCase {
    const char* word;
    int func;   // code in cktfunc
    int event;  // code in cktevent
};

class GateTypes : public testing::TestWithParam<TypeCase> {};

TEST_P(GateTypes, FollowTheProgramsNumbering)
{
    const TypeCase& c = GetParam();
    // The lookup receives only the word, so its numbering comes from the program selected
    // beforehand; each expectation needs its own select_program call first.
    select_program(Program::func);
    EXPECT_EQ(gate_type_code(c.word), c.func) << c.word;
    select_program(Program::event);
    EXPECT_EQ(gate_type_code(c.word), c.event) << c.word;
}

// Digit suffixes are the subtle part: aoi22 still gives 8 but aoi2x gives 0, and dff4 is 23 while
// dff5 is unknown. The word doubles as the test name, so it must be unique and hold only letters,
// digits and underscores, or googletest rejects it.
INSTANTIATE_TEST_SUITE_P(
    Words, GateTypes,
    testing::Values(TypeCase{"and", 1, 1}, TypeCase{"AND", 1, 1}, TypeCase{"And", 1, 1},
                    TypeCase{"and2", 0, 0}, TypeCase{"an", 0, 0}, TypeCase{"xnor", 7, 7},
                    TypeCase{"aoi", 8, 8}, TypeCase{"OAI", 9, 9}, TypeCase{"aoi22", 8, 8},
                    TypeCase{"oai211", 9, 9}, TypeCase{"aoi2x", 0, 0}, TypeCase{"aoi_2", 0, 0},
                    TypeCase{"buff", 10, 10}, TypeCase{"hlcv", 10, 10}, TypeCase{"buf", 11, 11},
                    TypeCase{"tbufi", 16, 16}, TypeCase{"dff", 19, 19}, TypeCase{"dff4", 23, 23},
                    TypeCase{"dff5", 0, 0}, TypeCase{"jkff3", 28, 28}, TypeCase{"tff4", 34, 34},
                    TypeCase{"mux", 36, 36}, TypeCase{"counter", 46, 46}, TypeCase{"shifter", 47, 0},
                    TypeCase{"asm_state", 49, 48}, TypeCase{"asm_cond", 51, 50},
                    TypeCase{"collect", 54, 53}, TypeCase{"ram", 55, 54}, TypeCase{"RAM", 55, 54},
                    TypeCase{"romword", 0, 0}, TypeCase{"half_adder", 0, 0}),
    [](const auto& info) { return std::string(info.param.word); });

TEST(GateTypes, TableLookupAgreesForPlainWords)
{
    for (const char* word : {"aoi", "oai", "nand", "register", "shifter", "foo"})
        EXPECT_EQ(lookup_gate_type(word), gate_type_code(word)) << word;
}

TEST(FoldTable, FoldsOnlyTheCapitalLetters)
{
    // Covering every byte value shows that neighbours such as '[' and bytes above 127 map to
    // themselves, while 'A' (65) becomes 97.
    for (int c = 0; c < 256; ++c) {
        int expected = c >= 'A' && c <= 'Z' ? c + 32 : c;
        EXPECT_EQ(ultab[c], expected) << c;
    }
}

TEST(NetTypeWords, SetOrClearOneFlag)
{
    // A setting word yields its bit and the opposite word the complement: pio is 4 and xpio is ~4
    // = -5, which as an AND mask clears just that bit. Zero means no match, as for active-low with
    // a hyphen.
    const std::pair<const char*, int> cases[] = {
        {"pi", 1},           {"xpi", -2},          {"PO", 2},           {"xpo", -3},
        {"pio", 4},          {"xpio", -5},         {"gi", 8},           {"xgi", -9},
        {"go", 16},          {"xgo", -17},         {"czero", 32},       {"xczero", -33},
        {"cone", 64},        {"xcone", -65},       {"Active_Low", 128}, {"active_high", -129},
        {"no_connect", 256}, {"xno_connect", -257}, {"active-low", 0},  {"p", 0},
    };
    for (auto [word, value] : cases) EXPECT_EQ(net_type_flag(word), value) << word;
}

TEST(FaultKinds, MatchWholeWordsInAnyCase)
{
    const char* words[] = {"sa0", "SA1", "wfn", "wis", "mii", "eis", "wil", "sho", "eir", "Wir"};
    // The array order is the numbering: sa0 at index 0 must give 1 and Wir at index 9 must give
    // 10.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fault_kind_code(words[i]), i + 1) << words[i];
    EXPECT_EQ(fault_kind_code("sa2"), 0);
    EXPECT_EQ(fault_kind_code("sa01"), 0);
    EXPECT_STREQ(fault_kind_name(1), "SA0");
    EXPECT_STREQ(fault_kind_name(10), "WIR");
    EXPECT_EQ(fault_kind_name(0), nullptr);
    EXPECT_EQ(fault_kind_name(11), nullptr);
}

TEST(ActiveLowNames, NeedAFullStopAndLAfterAtLeastOneCharacter)
{
    EXPECT_EQ(active_low("a.l"), 1);
    EXPECT_EQ(active_low("reset.L"), 1);
    EXPECT_EQ(active_low(".l"), 0);
    EXPECT_EQ(active_low("a_l"), 0);
    EXPECT_EQ(active_low("a.x"), 0);
    EXPECT_EQ(active_low("al"), 0);
}

}  // namespace
