// Sorting the circuits by kind, the choice of the top network, and the
// checks of state machines with the nets their names resolve to.
#include <gtest/gtest.h>

#include "flatten_support.h"
#include "model/globals.h"
#include "model/program.h"
#include "statemachine/audits.h"
#include "support/parse_support.h"

namespace {

const std::string HARDWARE = circuit("hw", " inputs a\n outputs y\n buf a, y\n");

// The state machine and the ROM come before hw in the text, yet hw is the top, so selection goes
// by contents and not by position. The loop runs the same text for both programs because the type
// codes depend on the program.
TEST(CircuitKinds, TopIsTheFirstHardwareCircuitAndKindsFollowTheProgram)
{
    for (Program which : {Program::event, Program::func}) {
        Flattened f = flatten_text(" circuit ctl, clock=ck\n inputs ck\n outputs q\n asm_state s0, s0, o=q\n"
                                   " endcircuit\n" +
                                       circuit("rom", " inputs adr\n outputs d\n romword 1\n romword 2\n") +
                                       HARDWARE + circuit("mem", " inputs a\n outputs y\n ram a, y\n") +
                                       circuit("pla", " inputs i\n outputs o\n plaword 1, 1\n"),
                                   which);
        EXPECT_EQ(f.messages, "");
        ASSERT_NE(f.top, nullptr);
        EXPECT_STREQ(f.top->name(), "hw");
        // Two circuits follow hw in the text, but nothing follows it in the list afterwards. The
        // other circuits are therefore fetched by name below and not by walking from the top.
        EXPECT_EQ(f.top->next, nullptr);
        const TypeCodes& c = codes();
        // The number is written out to pin the code itself; the lines below compare against the
        // table of the current program.
        EXPECT_EQ(circuit_named("ctl")->kind, which == Program::func ? 48 : 47);
        EXPECT_EQ(circuit_named("rom")->kind, c.rom_network);
        EXPECT_EQ(circuit_named("mem")->kind, c.ram);
        EXPECT_EQ(circuit_named("pla")->kind, c.pla_network);
        EXPECT_EQ(f.top->kind, 0);
    }
}

TEST(CircuitKinds, NoHardwareCircuitLeavesNoTop)
{
    // A ROM alone offers nothing to select. The null top goes through classification and expansion
    // without a message.
    Flattened f = flatten_text(circuit("rom", " inputs adr\n outputs d\n romword 1\n"));
    EXPECT_EQ(f.top, nullptr);
    EXPECT_EQ(f.messages, "");
}

struct KindCase {
    const char* name;
    std::string text;
    std::string messages;
};

class MixedKinds : public testing::TestWithParam<KindCase> {};

// Each gate that does not fit brings its own message, so a circuit can be reported several times
// with the same words.
TEST_P(MixedKinds, AreReportedPerGate)
{
    Flattened f = flatten_text(GetParam().text);
    EXPECT_EQ(f.messages, GetParam().messages);
    EXPECT_EQ(f.cktbad, 1);
}

// The first item settles what a circuit is, and later ones are held against it. In "memory_kinds",
// romword makes rom a memory, plaword is then a second kind of memory and buf is hardware, giving
// two messages. In hw2 the buf comes first and the romword is the one out of place. In
// "asm_items_in_hardware" two items follow the buf, hence the same line twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, MixedKinds,
    testing::Values(
        KindCase{"asm_items_in_hardware",
                 circuit("hw", " inputs a\n outputs y\n buf a, y\n asm_state s0, s1\n asm_cond s1, s0, o=y\n"),
                 "NW hw contains both ASM data and hardware\nNW hw contains both ASM data and hardware\n"},
        KindCase{"gate_in_state_machine",
                 circuit("ctl", " inputs a\n outputs y\n asm_state s0, s0\n buf a, y\n") + HARDWARE,
                 "NW ctl contains both ASM data and hardware\n"},
        KindCase{"memory_kinds",
                 circuit("rom", " inputs a\n outputs y\n romword 1\n plaword 1, 1\n buf a, y\n") +
                     circuit("hw2", " inputs a\n outputs y\n buf a, y\n romword 3\n"),
                 "NW rom contains more than one type of memory structure\n"
                 "NW rom contains both MEM data and hardware\n"
                 "NW hw2 contains both MEM data and hardware\n"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// State machine `m` (inputs ck, go, c1..c3; outputs q, r) with the given
// header attributes and items, after a clean hardware circuit.
std::string state_machine(const std::string& header, const std::string& items)
{
    // The header is joined straight to the word circuit, so it has to be empty or begin with a
    // blank, and the items must end with a line break. HARDWARE provides a top network, which a
    // state machine cannot be.
    return HARDWARE + "m: circuit" + header + "\n inputs ck, go, c1, c2, c3\n outputs q, r\n" + items +
           " endcircuit\n";
}

struct AsmCase {
    const char* name;
    std::string header;
    std::string items;
    std::string messages;
};

class StateMachineCheck : public testing::TestWithParam<AsmCase> {};

TEST_P(StateMachineCheck, ReportsExactlyItsMessages)
{
    const AsmCase& c = GetParam();
    Flattened f = flatten_text(state_machine(c.header, c.items));
    EXPECT_EQ(f.messages, c.messages);
    // Any complaint about a state machine also marks the program as bad, and a clean one leaves
    // the mark at 0.
    EXPECT_EQ(f.cktbad, c.messages.empty() ? 0 : 1);
}

// The smallest set of items without a message: each state is defined once and is the destination
// of the other. Rows that use it show just what their header causes.
const char* const LOOP = " asm_state s0, s1\n asm_state s1, s0\n";

// A test with n conditions needs 2 to the power n destinations: 2 conditions with 4 pass in
// "clean", while t4 has 3 conditions and 6 destinations and is told 8. In "too_many_conditions"
// there are 17 names, one over the limit, and neither the unknown nope nor the number of
// destinations is reported after that. In "state_outputs", s1 and go exist in the circuit but are
// not outputs, so they count as undeclared just like zz.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateMachineCheck,
    testing::Values(
        AsmCase{"clean", " clock=ck",
                "st: asm_state s0, s1, o=(q,r)\nts: asm_test s1, (s0,s2,s0,s2), c=(go,c1)\n"
                "co: asm_cond s2, s0, o=r\n",
                ""},
        AsmCase{"two_attributes", " clock=ck, speed=2", LOOP, "ASM m has invalidly declared clock\n"},
        AsmCase{"clock_name_and_values", " clk=(ck,go)", LOOP,
                "ASM m has improperly specified clock\nASM m has improperly specified clock\n"},
        AsmCase{"clock_unknown", " clock=nope", LOOP, "ASM m clock nope is not declared\n"},
        AsmCase{"clock_not_input", " clock=s0", LOOP, "ASM m clock s0 is not declared\n"},
        AsmCase{"item_names", "", "st: asm_state (s0,s1), s0\n asm_state s2, s1\n",
                "item s0 has more than one name\n"},
        AsmCase{"state_outputs", "",
                "st: asm_state s0, (s0,s1), o=(q,zz,s1,go), p=q\n asm_state s1, s0, x=r\n",
                "STATE s0 has more than one destination\nSTATE s0 has improperly specified outputs\n"
                "STATE st output zz is not declared\nSTATE st output s1 is not declared\n"
                "STATE st output go is not declared\nSTATE s1 has improperly specified outputs\n"},
        AsmCase{"test_conditions", "",
                "t1: asm_test s0, (s1,s1)\nt2: asm_test s1, (s2,s2), c=go, d=c1\n"
                "t3: asm_test s2, (s3,s3), x=go\nt4: asm_test s3, (s4,s4,s4,s4,s4,s4), c=(go,c1,c2)\n"
                "t5: asm_test s4, (s0,s0), c=(q)\n",
                "TEST s0 has no conditions specified\nTEST s1 has improperly specified conditions\n"
                "TEST s2 has improperly specified conditions\nTEST s3 should have 8 outputs (has 6)\n"
                "TEST t5 condition q is not declared\n"},
        AsmCase{"too_many_conditions", "",
                "t1: asm_test s0, (s0,s0), c=(go,go,go,go,go,go,go,go,go,go,go,go,go,go,go,go,nope)\n",
                "TEST s0 has too many (>16) specified conditions\n"},
        AsmCase{"conditional_outputs", "",
                "c1x: asm_cond s0, (s1,s1), o=q, p=r\nc2x: asm_cond s1, s2\nc3x: asm_cond s2, s0, o=(nope)\n",
                "COND_OUT s0 has more than one destination\nCOND_OUT s0 has improperly specified outputs\n"
                "COND_OUT s1 has no outputs specified\nCOND_OUT c3x output nope is not declared\n"},
        AsmCase{"labels_defined_once", "", " asm_state s0, s9\n asm_state s0, s0\n",
                "item s0 is multiply defined\nitem s9 is undefined\n"},
        AsmCase{"ports", "", " io s0\n asm_state s0, s0\n",
                "ASM m has declared ioputs\nitem s0 is also declared as primary input/output\n"}),
    [](const testing::TestParamInfo<AsmCase>& info) { return std::string(info.param.name); });

// Both machines label their item st but have different ports. Checking the second must not find
// nets of the first, so each resolved pointer is compared with the circuit's own port lists.
TEST(StateMachineCheck, NamesResolveToNetsOfTheirOwnCircuitInEveryStateMachine)
{
    Flattened f = flatten_text(state_machine(" clock=ck", "st: asm_state s0, s0, o=(q)\n") +
                               "m2: circuit clock=k\n inputs k\n outputs z\nst: asm_state t0, t0, o=(z,nope)\n"
                               " endcircuit\n");
    EXPECT_EQ(f.messages, "STATE st output nope is not declared\n");
    for (const char* name : {"m", "m2"}) {
        network* m = circuit_named(name);
        const attrhold* clock = m->attributes;
        // The size is asserted before the element is read; an unresolved clock then ends the test
        // instead of reading past the end.
        ASSERT_EQ(clock->nets.size(), 1u) << name;
        EXPECT_EQ(clock->nets[0], m->inputs()[0]) << name;
        EXPECT_EQ(clock->values[0], m->inputs()[0]->name()) << name;  // the text stays
        const attrhold* outputs = m->gatelist[0]->attributes;
        ASSERT_FALSE(outputs->nets.empty()) << name;
        EXPECT_EQ(outputs->nets[0], m->outputs()[0]) << name;
    }
    // The unknown name nope keeps its place as a null pointer, so position 1 in nets still belongs
    // to position 1 in values. Readers of nets have to expect null there.
    EXPECT_EQ(circuit_named("m2")->gatelist[0]->attributes->nets[1], nullptr);
}

TEST(StateMachineCheck, ItemsOfNoKnownTypeAreReported)
{
    ParseOutcome parsed = parse_and_fix_wires(state_machine("", LOOP));
    ASSERT_EQ(parsed.messages, "");
    network* m = circuit_named("m");
    // The type is swapped between the parse and the check, which is why the check is called
    // directly here. The code 47 stands for a whole state machine circuit in this program and is
    // not the type of an item.
    m->gatelist[1]->type = codes().asm_network;
    testing::internal::CaptureStderr();
    check_state_machine(m);
    // The item is named by its state s1. No message about s1 being undefined follows, although s0
    // leads to it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "item s1 unidentifiable type 47\n");
}

}  // namespace
