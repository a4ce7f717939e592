// Port, constant, circuit-name and wire declarations: every diagnostic in
// its exact words, and what the accepted declarations leave behind.
#include <gtest/gtest.h>

#include "model/globals.h"
#include "support/parse_support.h"

namespace {

struct DiagnosticCase {
    const char* name;
    std::string body;      // statements of circuit "c"; "g" is a gate there
    std::string messages;
};

class DeclarationDiagnostics : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(DeclarationDiagnostics, ReportInTheExactWords)
{
    ParseOutcome out = parse_text(circuit("c", "g: and x, y\n" + GetParam().body));
    EXPECT_EQ(out.messages, GetParam().messages);
    EXPECT_EQ(out.cktbad, 1);
    EXPECT_EQ(networks().size(), 1u);  // a circuit with errors is still finished
}

INSTANTIATE_TEST_SUITE_P(
    Ports, DeclarationDiagnostics,
    testing::Values(
        DiagnosticCase{"in_gate", " inputs g\n", "Primary input g is already declared as a gate\n"},
        DiagnosticCase{"in_circuit", " inputs c\n", "Primary input c is already declared as a circuit\n"},
        DiagnosticCase{"in_twice", " inputs a, a\n", "Primary input a is already declared\n"},
        DiagnosticCase{"in_po", " outputs a\n inputs a\n", "Primary input a is already declared as a primary output\n"},
        DiagnosticCase{"in_pio", " io a\n inputs a\n", "Primary input a is already declared as a primary input/output\n"},
        DiagnosticCase{"out_gate", " outputs g\n", "Primary output g is already declared as a gate\n"},
        DiagnosticCase{"out_circuit", " outputs c\n", "Primary output c is already declared as a circuit\n"},
        DiagnosticCase{"out_twice", " outputs a\n outputs a\n", "Primary output a is already declared\n"},
        DiagnosticCase{"out_pi", " inputs a\n outputs a\n", "Primary output a is already declared as a primary input\n"},
        DiagnosticCase{"out_pio", " io a\n outputs a\n", "Primary output a is already declared as a primary input/output\n"},
        DiagnosticCase{"io_gate", " io g\n", "Primary input/output g is already declared as a gate\n"},
        DiagnosticCase{"io_circuit", " io c\n", "Primary input/output c is already declared as a circuit\n"},
        DiagnosticCase{"io_twice", " io a, a\n", "Primary input/output a is already declared\n"},
        DiagnosticCase{"io_po", " outputs a\n io a\n", "Primary input/output a is already declared as a primary output\n"},
        DiagnosticCase{"io_pi", " inputs a\n io a\n", "Primary input/output a is already declared as a primary input\n"},
        DiagnosticCase{"zero_gate", " zero g\n", "Constant zero g is already declared as a gate\n"},
        DiagnosticCase{"zero_circuit", " zero c\n", "Constant zero c is already declared as a circuit\n"},
        DiagnosticCase{"zero_pi", " inputs a\n zero a\n", "Constant zero a is already declared as a primary input\n"},
        DiagnosticCase{"zero_go", " zero y\n", "Constant zero y is already declared as a gate output\n"},
        DiagnosticCase{"zero_pio", " io a\n zero a\n", "Constant zero a is already declared as a primary input/output\n"},
        DiagnosticCase{"zero_one", " one a\n zero a\n", "Constant zero a is already declared as constant one\n"},
        DiagnosticCase{"one_gate", " one g\n", "Constant one g is already declared as a gate\n"},
        DiagnosticCase{"one_circuit", " one c\n", "Constant one c is already declared as a circuit\n"},
        DiagnosticCase{"one_pi", " inputs a\n one a\n", "Constant one a is already declared as a primary input\n"},
        DiagnosticCase{"one_go", " one y\n", "Constant one y is already declared as a gate output\n"},
        DiagnosticCase{"one_pio", " io a\n one a\n", "Constant one a is already declared as a primary input/output\n"},
        DiagnosticCase{"one_zero", " zero a\n one a\n", "Constant one a is already declared as constant zero\n"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NetsAndCircuits, DeclarationDiagnostics,
    testing::Values(
        DiagnosticCase{"pin_on_gate", " and g, b\n", "Net g is already declared to be a gate\n"},
        DiagnosticCase{"pin_on_circuit", " and a, c\n", "Net c is already declared to be a circuit\n"},
        DiagnosticCase{"output_on_zero", " zero z\n and a, z\n", "Gate output z is already declared to be a constant zero\n"},
        DiagnosticCase{"output_on_one", " one z\n and a, z\n", "Gate output z is already declared to be a constant one\n"},
        DiagnosticCase{"wire_on_gate", " wire g, width=2\n", "Net g is already declared to be a gate\n"},
        DiagnosticCase{"wire_on_circuit", " wire c, width=2\n", "Net c is already declared to be a circuit\n"},
        DiagnosticCase{"name_is_gate", " cktname g\n", "Circuit g is already declared as a gate\n"},
        DiagnosticCase{"name_is_net", " cktname x\n", "Circuit x is already declared as a net\n"},
        DiagnosticCase{"name_twice", " cktname c\n", "Circuit c is already declared\n"},
        DiagnosticCase{"fault_on_net", " fault x, i0, sa0\n", "Gate x (Referenced in fault) does not exist\n"},
        DiagnosticCase{"fault_on_nothing", " fault q, i0, sa0\n", "Gate q (Referenced in fault) does not exist\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Declarations, RejectEachNameOnItsOwn)
{
    ParseOutcome out = parse_text(circuit("c", "in: inputs a, a\n outputs a, b, d\n and a, b\n"));
    EXPECT_EQ(out.messages,
              "Primary input a is already declared\nPrimary output a is already declared as a primary input\n");
    network* nw = network_named("c");
    ASSERT_NE(nw, nullptr);
    EXPECT_EQ(nw->input_count, 2);   // the label first, then a once
    EXPECT_EQ(nw->output_count, 2);  // b gains PO although a gate drives it
    EXPECT_EQ(net_names(nw), (std::vector<std::string>{"in", "a", "b", "d"}));
}

TEST(Declarations, ListsRunOverLinesAndQuotedNamesAreNames)
{
    ParseOutcome out = parse_text(circuit("c", " inputs a,\n\n   b, \"one\"\n"));
    EXPECT_EQ(out.messages, "");
    EXPECT_EQ(net_names(network_named("c")), (std::vector<std::string>{"a", "b", "one"}));
}

TEST(Declarations, ConstantsAcceptRepeatsAndOutputsSilently)
{
    ParseOutcome out = parse_text(circuit("c", " outputs k\n one k, k\n one k\n zero z\n and z, k2\n"));
    EXPECT_EQ(out.messages, "");
    network* nw = network_named("c");
    ASSERT_NE(nw, nullptr);
    EXPECT_EQ(nw->netlist[0]->flags, PO | CONE);
}

TEST(Declarations, WireClashLeavesTheGateAlone)
{
    parse_text(circuit("c", "g: and x, y\n wire g, width=2\n"));
    const gate* g = network_named("c")->gatelist[0];
    EXPECT_EQ(g->attr_count, 0);
    EXPECT_EQ(g->attributes, nullptr);
    EXPECT_EQ(atlist.count, 0);
}

TEST(CircuitNames, LabelsThenNamesWithTheLastOneAsId)
{
    ParseOutcome out = parse_text("l1:\nl2: circuit n1, n2\n cktname n3\n and a, b\n endcircuit\n");
    EXPECT_EQ(out.messages, "");
    ASSERT_EQ(networks().size(), 1u);
    EXPECT_STREQ(networks()[0]->name(), "n3");
}

TEST(CircuitNames, GeneratedForUnnamedAndForTakenGeneratedNames)
{
    ParseOutcome out = parse_text(circuit("_N000002", " and a, b\n") + " circuit\n and a, b\n endcircuit\n" +
                                  circuit("_N000002", " and a, b\n") + " circuit _N000009\n and a, b\n endcircuit\n");
    EXPECT_EQ(out.messages, "");
    std::vector<std::string> names;
    for (network* nw : networks()) names.push_back(nw->name());
    EXPECT_EQ(names, (std::vector<std::string>{"_N000002", "_N000001", "_N000003", "_N000009"}));
}

TEST(CircuitNames, HeaderAttributesGoToTheCircuit)
{
    ParseOutcome out = parse_text("lab: circuit n1, w=(1,2), v=3\n and a, b\n endcircuit\n"
                                  " circuit k=7\n and a, b\n endcircuit\n");
    EXPECT_EQ(out.messages, "");
    auto list = networks();
    ASSERT_EQ(list.size(), 2u);
    // The value list replaced the header's names: only the label names it.
    EXPECT_STREQ(list[0]->name(), "lab");
    ASSERT_EQ(list[0]->attr_count, 2);
    EXPECT_EQ(list[0]->attributes->values, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list[0]->attributes->next->name, "v");
    EXPECT_STREQ(list[1]->name(), "_N000001");
    ASSERT_EQ(list[1]->attr_count, 1);
    EXPECT_EQ(list[1]->attributes->name, "k");
}

TEST(PendingLabels, GoToTheNextStatementThatTakesLabels)
{
    ParseOutcome out = parse_text(" circuit c\nw: wire a, width=1\n and a, b\nf: fault w, i0, sa0\n"
                                  "name: endcircuit\n circuit\n and a, b\n endcircuit\n");
    EXPECT_EQ(out.messages, "");
    auto list = networks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(gate_names(list[0]), (std::vector<std::string>{"w"}));
    ASSERT_NE(list[0]->faults, nullptr);
    EXPECT_STREQ(list[0]->faults->gate->name(), "w");
    EXPECT_STREQ(list[1]->name(), "name");
}

}  // namespace
