// Expansion of calls: composed names, gate and net order, merged nets,
// call mismatches, calls left in place, cycles and name clashes.
#include <gtest/gtest.h>

#include "flatten/expand.h"
#include "flatten/merge.h"
#include "flatten_support.h"
#include "model/globals.h"
#include "model/program.h"
#include "support/parse_support.h"

namespace {

// top -> mid -> inner -> leaf, with a gate after the call, a fault and a
// circuit attribute that travel with the copies.
// Faults on the calls themselves lose their gate when the calls go.
const std::string NESTED = circuit("top", " inputs a, b\n outputs y, z\nu1: mid (a,b), y\ng0: not a, z\n fault u1, i0, sa0\n") +
                           circuit("mid", " inputs p, q\n outputs r\nm1: inner (p,q), t\nm2: not t, r\n fault m1, o0, sa1\n") +
                           " circuit inner, size=4\n inputs x, w\n outputs o\ni1: leaf x, n\n"
                           "i2: and (n,w), o\n endcircuit\n" +
                           circuit("leaf", " inputs e\n outputs f\nl1: not e, h\nl2: not h, f\n fault l1, o0, sa1\n");

// A call leaves the gate list and its copies go to the end, where the walk meets them later. Here
// u1, g0 becomes g0, u1.m1, u1.m2; expanding u1.m1 gives g0, u1.m2, u1.m1.i1, u1.m1.i2; and
// expanding u1.m1.i1 puts l1 and l2 last. The expected listing depends on this order.
TEST(Expand, NestedCallsFlattenToDottedNamesInWalkOrder)
{
    Flattened f = flatten_text(NESTED);
    EXPECT_EQ(f.messages, "");
    EXPECT_EQ(listing(f.top),
              "top:\tcircuit\tsize=4\n"
              "\tinputs\ta,b\n"
              "\toutputs\ty,z\n"
              "g0:\tnot\ta,z\n"
              "u1.m2:\tnot\tu1.t,y\n"
              "u1.m1.i2:\tand\t(u1.m1.n,b),u1.t\n"
              "u1.m1.i1.l1:\tnot\ta,u1.m1.i1.h\n"
              "u1.m1.i1.l2:\tnot\tu1.m1.i1.h,u1.m1.n\n"
              "\tfault\tu1,i,SA0\n"
              "\tfault\tu1.m1,o,SA1\n"
              "\tfault\tu1.m1.i1.l1,o,SA1\n"
              "\tendcircuit\n");
    EXPECT_EQ(f.top->gate_count, 5);
    // Four ports of top plus the internal nets u1.t, u1.m1.n and u1.m1.i1.h. The ports of the
    // definitions add nothing, since they are merged into the nets of the caller.
    EXPECT_EQ(f.top->net_count, 7);
    EXPECT_EQ(f.top->attr_count, 1);
    EXPECT_EQ(f.top->fault_count, 3);
    // The first two faults sit on u1 and u1.m1, calls that are gone, so just their names remain.
    // The third sits on a real gate and points to the copy of l1, at index 3 after g0, u1.m2 and
    // u1.m1.i2.
    EXPECT_EQ(f.top->faults->gate, nullptr);
    EXPECT_EQ(f.top->faults->next->gate, nullptr);
    EXPECT_EQ(f.top->faults->next->next->gate, f.top->gatelist[3]);
    expect_well_formed(f.top);
    // the definitions are untouched
    EXPECT_EQ(gate_names(circuit_named("mid")), (std::vector<std::string>{"m1", "m2"}));
}

// Both x and n read p and q, so every input port has two readers, and k is internal, so every copy
// needs a name of its own for it. The tests below count on both.
const std::string HALF_ADDER = circuit("ha", " inputs p, q\n outputs s, c\nx: xor (p,q), s\nn: nand (p,q), k\ni: not k, c\n");

TEST(Expand, TwoCopiesOfOneCircuitAreIndependent)
{
    Flattened f = flatten_text(circuit("top", " inputs a, b, d\n outputs s1, s2, co\n"
                                              "h1: ha (a,b), (s1,c1)\nh2: ha (c1,d), (s2,co)\n") +
                               HALF_ADDER);
    EXPECT_EQ(f.messages, "");
    EXPECT_EQ(listing(f.top),
              "top:\tcircuit\n"
              "\tinputs\ta,b,d\n"
              "\toutputs\ts1,s2,co\n"
              "h1.x:\txor\t(a,b),s1\n"
              "h1.n:\tnand\t(a,b),h1.k\n"
              "h1.i:\tnot\th1.k,c1\n"
              "h2.x:\txor\t(c1,d),s2\n"
              "h2.n:\tnand\t(c1,d),h2.k\n"
              "h2.i:\tnot\th2.k,co\n"
              "\tendcircuit\n");
    // c1 was an internal net of top: it keeps its place before the copies'
    // internal nets, and joins the driver of the first copy with the
    // readers of the second.
    EXPECT_EQ(net_names(f.top), (std::vector<std::string>{"a", "b", "d", "s1", "s2", "co", "c1", "h1.k", "h2.k"}));
    // A net lists its readers first and its drivers after them, split at input_count. Index 6 is
    // c1, behind three inputs and three outputs; h2 reads it twice and h1.i drives it.
    EXPECT_EQ(pin_gate_names(f.top->netlist[6]), (std::vector<std::string>{"h2.x", "h2.n", "h1.i"}));
    EXPECT_EQ(f.top->netlist[6]->input_count, 2);
    EXPECT_EQ(f.top->netlist[6]->output_count, 1);
    expect_well_formed(f.top);
}

TEST(Expand, OneCallerNetOnTwoPortsGetsTheReadersOfBoth)
{
    Flattened f = flatten_text(circuit("top", " inputs a\n outputs s, c\nh: ha (a,a), (s,c)\nr: buf a, z\n") +
                               HALF_ADDER);
    EXPECT_EQ(f.messages, "");
    const net* a = f.top->netlist[0];
    // the caller's reader, then p's readers, then q's readers
    EXPECT_EQ(pin_gate_names(a), (std::vector<std::string>{"r", "h.x", "h.n", "h.x", "h.n"}));
    EXPECT_EQ(a->input_count, 5);
    EXPECT_EQ(a->output_count, 0);
    expect_well_formed(f.top);
    // Gate 1 is h.x, since r moved to index 0 when the call was removed. Both of its inputs lead
    // to the one net that survived the merge.
    EXPECT_EQ(f.top->gatelist[1]->pins[0], a);
    EXPECT_EQ(f.top->gatelist[1]->pins[1], a);
}

TEST(Expand, MergedNetsKeepTheCallersDeclarationsAndTheDefinitionsConnections)
{
    Flattened f = flatten_text(
        circuit("top", " inputs a\n outputs y, u\n zero k\nc: sub (a,k), (y,u)\n") +
        circuit("sub", " inputs p, q\n outputs r, v\n wire q, type=(no_connect)\n one v\ng: not p, r\n"));
    EXPECT_EQ(f.messages, "");
    const net* a = f.top->netlist[0];
    const net* y = f.top->netlist[1];
    const net* u = f.top->netlist[2];
    const net* k = f.top->netlist[3];
    EXPECT_EQ(a->flags, PI | GI);            // PI of the caller, GI of the definition
    EXPECT_EQ(y->flags, PO | GO);            // PO of the caller, GO of the definition
    EXPECT_EQ(u->flags, PO | GO | CONE);     // the call drove it; the definition ties it to one
    // No gate in sub reads q, so GI comes from the call and outlives it. Flags therefore record
    // past use, and the counts below tell what is connected now.
    EXPECT_EQ(k->flags, CZERO | GI | NO_CONNECT);
    EXPECT_EQ(k->input_count, 0);            // the call was its only reader
    EXPECT_EQ(k->attr_count, 1);             // the definition's wire attribute came along
    // The call was the only driver of u, and v is a constant without a driving gate, so no driver
    // is left although GO is still set.
    EXPECT_EQ(u->output_count, 0);
    expect_well_formed(f.top);
}

// The definition is the body of the circuit sub and the call is the single gate line of top. The
// messages end with the listing of that call, which the expansion prints after its complaints.
struct MismatchCase {
    const char* name;
    std::string definition;
    std::string call;
    std::string messages;
};

class ExpandMismatch : public testing::TestWithParam<MismatchCase> {};

TEST_P(ExpandMismatch, IsReportedWithTheCallListedAndTheCallKept)
{
    const MismatchCase& c = GetParam();
    // The ports of top are shared by all the cases: a and y are active high, a.l and y.l active
    // low through their suffix, and b is 4 wide.
    Flattened f = flatten_text(circuit("top", " inputs a, b, a.l\n outputs y, y.l\n wire b, width=4\n" + c.call) +
                               circuit("sub", c.definition));
    EXPECT_EQ(f.messages, c.messages);
    EXPECT_EQ(f.cktbad, 1);
    ASSERT_EQ(f.top->gate_count, 1);
    EXPECT_EQ(f.top->gatelist[0]->type, 0);
    // A rejected call must come through whole: type 0 still marks it as a call, and its counts
    // still add up to its pins.
    EXPECT_EQ(f.top->gatelist[0]->input_count + f.top->gatelist[0]->output_count,
              static_cast<int>(f.top->gatelist[0]->pins.size()));
}

// Positions count from 0, separately for inputs and outputs. In "width", a fits p, but b is 4 wide
// against 8 for q, so input 1 is named. Either case of the suffix means active low, as r.L shows.
// In "one_input_too_many" the count message stands alone, although b is 4 wide and q declares no
// width.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpandMismatch,
    testing::Values(
        MismatchCase{"one_input_too_many", " inputs p, q\n outputs r\n and (p,q), r\n", "c: sub (a,b,a), y\n",
                     "sub Call and definition have different input_counts\nc:\tsub\t(a,b,a),y\n"},
        MismatchCase{"counts_and_ioputs", " inputs p\n outputs r\n io s\n buf p, r\n", "c: sub (a,b), (y,y.l)\n",
                     "sub Call and definition have different input_counts\n"
                     "sub Call and definition have different output_counts\n"
                     "sub Definition has ioputs\n"
                     "c:\tsub\t(a,b),(y,y.l)\n"},
        MismatchCase{"width", " inputs p, q\n outputs r\n wire q, width=8\n and (p,q), r\n", "c: sub (a,b), y\n",
                     "sub input 1 call has width 4, definition has width 8\nc:\tsub\t(a,b),y\n"},
        MismatchCase{"active_levels", " inputs p.l, q\n outputs r.L\n and (p.l,q), r.L\n",
                     "c: sub (a,a.l), y\n",
                     "sub input 0 call is active HIGH, definition is active LOW\n"
                     "sub input 1 call is active LOW, definition is active HIGH\n"
                     "sub output 0 call is active HIGH, definition is active LOW\n"
                     "c:\tsub\t(a,a.l),y\n"}),
    [](const testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST(Expand, CallsOfUndefinedStateMachineRomAndPlaCircuitsStayGates)
{
    Flattened f = flatten_text(circuit("top", " inputs a, ck\n outputs y1, y2, y3, y4, y5\n"
                                              "c1: nowhere a, y1\nc2: ctl (ck,a), y2\nc3: table a, y3\n"
                                              "c4: pla a, y4\nc5: nowhere a, y5\n") +
                               " circuit ctl, clock=ck\n inputs ck, go\n outputs busy\n"
                               " asm_state s0, s1\n asm_state s1, s0, o=busy\n endcircuit\n" +
                               circuit("table", " inputs adr\n outputs d\n romword 1\n romword 0\n") +
                               circuit("pla", " inputs i\n outputs o\n plaword 1, 1\n"));
    EXPECT_EQ(f.messages, "");
    ASSERT_EQ(f.top->gate_count, 5);
    const TypeCodes& codes_now = codes();
    // Same order as the calls c1 to c5. The type stays 0 for all of them, and calltype alone tells
    // what kind of circuit is called.
    const int expected[] = {gt::UNDEFINED_CALL, codes_now.asm_network, codes_now.rom_network,
                            codes_now.pla_network, gt::UNDEFINED_CALL};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(f.top->gatelist[k]->type, 0) << k;
        EXPECT_EQ(f.top->gatelist[k]->calltype, expected[k]) << k;
    }
    // Two calls name nowhere, but the list of undefined circuits holds it once.
    EXPECT_EQ(subcktlist, (std::vector<std::string>{"nowhere"}));
}

TEST(Expand, CircuitsCallingThemselvesAreReportedBeforeAnyExpansion)
{
    const std::string text = circuit("top", " inputs a\n outputs y, z\nu: loop a, y\nv: self a, z\n") +
                             circuit("loop", " inputs p\n outputs r\nl: back p, r\n") +
                             circuit("back", " inputs p\n outputs r\nb: loop p, r\n") +
                             circuit("self", " inputs p\n outputs r\ns: self p, r\n");
    Flattened f = flatten_text(text);
    // The path runs from the named circuit back to itself: gate l of loop calls back, whose gate b
    // calls loop again. The cycle is reported once, under loop, and not a second time under back.
    EXPECT_EQ(f.messages, "NW loop calls itself through l.b\nNW self calls itself through s\n");
    EXPECT_EQ(f.cktbad, 1);
    // Both calls are still there and no copies were added, so a cycle stops the whole expansion
    // and not just the calls that take part in it.
    EXPECT_EQ(gate_names(f.top), (std::vector<std::string>{"u", "v"}));

    f = flatten_text(circuit("top", " inputs a\n outputs y\nt: top a, y\n"));
    EXPECT_EQ(f.messages, "NW top calls itself through t\n");
}

TEST(Expand, ComposedNameAlreadyTakenIsReportedAndTheCopyStillNamed)
{
    // Copying net k of sub for the call u composes the name u.k, which the third circuit already
    // holds. Circuits and nets share one dictionary, so the two collide even though they are
    // different kinds of thing.
    Flattened f = flatten_text(circuit("top", " inputs a\n outputs y\nu: sub a, y\n") +
                               circuit("sub", " inputs p\n outputs r\ng: not p, k\nh: not k, r\n") +
                               circuit("u.k", " inputs p\n outputs r\n buf p, r\n"));
    EXPECT_EQ(f.messages, "sub copy name u.k is already taken\n");
    EXPECT_EQ(f.cktbad, 1);
    EXPECT_EQ(net_names(f.top), (std::vector<std::string>{"a", "y", "u.k"}));
    // The copy has a dictionary entry that leads back to it, not to the circuit of the same name.
    // Code that goes from a net to its entry and back still ends at this net.
    EXPECT_EQ(f.top->netlist[2]->id->value, f.top->netlist[2]);
}

// The code generators copy state machines on their own: the copy's
// resolved nets must be its own nets, and its ports carry the caller's names.
TEST(Replicate, StateMachineCopiesResolveToTheirOwnNets)
{
    Flattened f = flatten_text(circuit("top", " inputs a, ck\n outputs y\nc: ctl (ck,a), y\n") +
                               "ctl: circuit clock=ck\n inputs ck, go\n outputs busy\n"
                               "st: asm_state s0, s1, o=busy\nts: asm_test s1, (s0,s1), c=go\n endcircuit\n");
    ASSERT_EQ(f.messages, "");
    network* ctl = circuit_named("ctl");
    // expand leaves calls of state machines in place, so the copy is made here by hand from the
    // definition and the call. Its ports take the names of the call's nets, go becoming a and busy
    // becoming y, while the states s0 and s1 get the prefix c.
    network* copy = replicate(ctl, f.top->gatelist[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(net_names(copy), (std::vector<std::string>{"ck", "a", "y", "c.s0", "c.s1"}));
    EXPECT_EQ(gate_names(copy), (std::vector<std::string>{"c.st", "c.ts"}));
    EXPECT_EQ(copy->attributes->nets, (std::vector<net*>{copy->netlist[0]}));
    // o=busy resolves to net 2 of the copy, now called y, and c=go in the next check to net 1, now
    // called a. A pointer left on a net of ctl would make the copy refer to the wrong circuit.
    EXPECT_EQ(copy->gatelist[0]->attributes->nets, (std::vector<net*>{copy->netlist[2]}));
    EXPECT_EQ(copy->gatelist[1]->attributes->nets, (std::vector<net*>{copy->netlist[1]}));
    EXPECT_EQ(copy->attributes->values, (std::vector<std::string>{"ck"}));
    // the definition keeps its own
    EXPECT_EQ(ctl->attributes->nets, (std::vector<net*>{ctl->netlist[0]}));
    EXPECT_EQ(copy->gatelist[0]->pins[0], copy->netlist[3]);
    EXPECT_EQ(copy->netlist[3]->pins[0], copy->gatelist[0]);
}

TEST(Merge, GateRemovalTakesOneEntryPerPinAndNetFusionKeepsTheOrder)
{
    Flattened f = flatten_text(circuit("top", " inputs a\n outputs y, z\ng: and (a,a), y\nh: not a, z\n"));
    net* a = f.top->netlist[0];
    gate* g = f.top->gatelist[0];
    // Net a lists g, g, h, because g uses it on both inputs. One call takes away one of the two
    // entries, and the role given as GI or GO selects whether readers or drivers are searched.
    remove_pin_gate(a, g, GI);
    EXPECT_EQ(pin_gate_names(a), (std::vector<std::string>{"g", "h"}));
    remove_pin_gate(a, g, GO);  // not a driver: nothing changes
    EXPECT_EQ(a->input_count, 2);
    // The entry of g that was left on a goes with the gate, and h moves up to index 0, where the
    // last check looks for it.
    remove_gate(f.top, 0);
    EXPECT_EQ(pin_gate_names(a), (std::vector<std::string>{"h"}));
    EXPECT_EQ(gate_names(f.top), (std::vector<std::string>{"h"}));

    net* y = f.top->netlist[1];  // driven by nothing now; fuse z (driven by h) into it
    net* z = f.top->netlist[2];
    // The first argument survives and is returned. The driver h moves over from z, and the output
    // pin of h is turned to y, so both directions of the link change together.
    EXPECT_EQ(merge_nets(y, z), y);
    EXPECT_EQ(pin_gate_names(y), (std::vector<std::string>{"h"}));
    EXPECT_EQ(y->output_count, 1);
    EXPECT_EQ(y->flags, PO | GO);  // z's PO is a port declaration and does not come along
    EXPECT_EQ(f.top->gatelist[0]->pins[1], y);
}

}  // namespace
