// The end of a circuit (net and gate order, counts) and the wire
// attributes applied after the parse.
#include <gtest/gtest.h>

#include "frontend/construct.h"
#include "model/globals.h"
#include "support/parse_support.h"

namespace {

TEST(EndOfCircuit, PortsInListOrderThenInternalNetsInDictionaryOrder)
{
    // Buckets are byte sums: a 97, m 109, z 122, r2 164, ab = ba 195 (newest first).
    ParseOutcome out = parse_text(circuit("top", " inputs q, p\n outputs o\n io r\n and (z,a), m\n"
                                                 " and (ab,q), ba\n or (p,m), o\n tbuf r, r2\n"));
    EXPECT_EQ(out.messages, "");
    network* nw = network_named("top");
    ASSERT_NE(nw, nullptr);
    // Ports come first, as inputs, outputs and ioputs in the order written, so q stays before p.
    // The rest follow by bucket; ab and ba share one, and ba was entered later, so it comes first.
    EXPECT_EQ(net_names(nw), (std::vector<std::string>{"q", "p", "o", "r", "a", "m", "z", "r2", "ba", "ab"}));
    EXPECT_EQ(nw->net_count, 10);
    EXPECT_EQ(nw->input_count, 2);
    EXPECT_EQ(nw->output_count, 1);
    EXPECT_EQ(nw->io_count, 1);
    // The output and ioput lists are read through accessors, which have to start behind the ports
    // that come before them: o is at index 2 of the nets and r at index 3.
    EXPECT_STREQ(nw->outputs()[0]->name(), "o");
    EXPECT_STREQ(nw->ioputs()[0]->name(), "r");
    EXPECT_EQ(gate_names(nw), (std::vector<std::string>{"_G000001", "_G000002", "_G000003", "_G000004"}));
    EXPECT_EQ(nw->gate_count, 4);
    EXPECT_EQ(nw->next, nullptr);
}

TEST(EndOfCircuit, NamesOfOneCircuitAreFreeInTheNext)
{
    ParseOutcome out = parse_text(circuit("c1", " inputs a\n and a, b\n") + circuit("c2", " outputs a\n and b, a\n"));
    EXPECT_EQ(out.messages, "");
    auto list = networks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0]->netlist[0], list[1]->netlist[0]);
    // Net a is an input in c1 and a driven output in c2. A PI left over here would mean that the
    // second circuit had picked up the first one's net.
    EXPECT_EQ(list[1]->netlist[0]->flags, PO | GO);
    EXPECT_EQ(nwcount, 2);
}

TEST(EndOfCircuit, CircuitsWithoutGatesOrNets)
{
    ParseOutcome out = parse_text(circuit("empty", "\n") + circuit("ports", " inputs a\n"));
    EXPECT_EQ(out.messages, "");
    network* empty = network_named("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->gate_count, 0);
    EXPECT_EQ(empty->net_count, 0);
    EXPECT_EQ(network_named("ports")->gate_count, 0);
    EXPECT_EQ(network_named("ports")->net_count, 1);
}

TEST(WireAttributes, WidthAndTypeApplied)
{
    // For width=12abc the leading digits count and the rest is dropped. The words of a type list
    // act in order: cone sets its flag, xcone clears it again and pi stays, next to the GI from
    // the gate that reads w.
    ParseOutcome out = parse_and_fix_wires(circuit("c", " wire w, width=12abc\n wire w, type=(cone,xcone,pi)\n"
                                                        " wire s.l, type=active_high\n wire k.L, width=4\n"
                                                        " and w, y\n"));
    EXPECT_EQ(out.messages, "");
    network* nw = network_named("c");
    const net* w = nullptr;
    for (const net* n : nw->netlist)
        if (std::string(n->name()) == "w") w = n;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->width, 12);
    EXPECT_EQ(w->flags, GI | PI);
    ASSERT_EQ(w->attr_count, 2);
    EXPECT_EQ(w->attributes->name, "type");  // the later statement comes first
    EXPECT_EQ(w->attributes->next->name, "width");
    for (const net* n : nw->netlist) {
        if (std::string(n->name()) == "s.l") {
            // The suffix of s.l had made the net active low, and type=active_high takes that away.
            // For k.L no type is given, so the suffix decides.
            EXPECT_EQ(n->flags, 0);
        }
        if (std::string(n->name()) == "k.L") {
            EXPECT_EQ(n->flags, ACTIVE_LOW);
        }
        if (std::string(n->name()) == "y") {
            EXPECT_EQ(n->width, 1);
        }
    }
}

TEST(WireAttributes, UnknownWordsAreReportedAndTheRestApplied)
{
    // The unknown words stand before valid ones on purpose: po still follows foo within the list,
    // and width still follows color, so neither stops the work.
    ParseOutcome out = parse_and_fix_wires(circuit("c", " wire w, color=red, type=(foo,po), width=5\n"));
    EXPECT_EQ(out.messages, "NET w, unrecognized attribute color\nNET w, unrecognized type foo\n");
    EXPECT_EQ(out.cktbad, 1);
    const net* w = network_named("c")->netlist[0];
    EXPECT_EQ(w->flags, PO);
    EXPECT_EQ(w->width, 5);
}

TEST(WireAttributes, NothingAppliedAfterAnError)
{
    // The repeated input marks the program as bad during the parse. The wire attributes are then
    // skipped altogether, so w keeps the default width 1 and not 5.
    ParseOutcome out = parse_and_fix_wires(circuit("c", " wire w, width=5\n inputs a, a\n"));
    EXPECT_EQ(out.cktbad, 1);
    EXPECT_EQ(out.messages, "Primary input a is already declared\n");
    for (const net* n : network_named("c")->netlist) EXPECT_EQ(n->width, 1);
}

}  // namespace
