// Levels, level order, the reports of levelize and the initial values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "eventgen/eventgen.h"
#include "model/globals.h"
#include "model/program.h"
#include "support/netbuild.h"
#include "support/run.h"
#include "support/stopped.h"

using eventgen::levelize;
using eventgen::maximum_level;
using eventgen::set_initial_values;

// Builds small networks and checks the levels, the gate order, the starting values and the error
// reports that eventgen derives from them. Sources such as primary inputs, constants and flip-flop
// outputs count as level 0, and a gate sits one level above its highest input. Where starting
// values are checked, levelize runs before set_initial_values. Runs that must stop go through
// run_until_stopped, which hands back the exit status and the error text. The globals are reset
// before each test because some tests change them: one leaves cktbad at 1, which would turn
// levelize off for those after it.
class Levelize : public ::testing::Test {
protected:
    void SetUp() override { reset_globals(); }
};

// The chain a, n1, n2 gives g1 to g3 the levels 1 to 3. g4 reads two inputs at level 0 and n2 at
// level 2, so the highest one decides: 2 + 1 = 3.
TEST_F(Levelize, ChainAndReconvergenceLevels)
{
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("c");
    net* n1 = b.wire("n1");
    net* n2 = b.wire("n2");
    net* y = b.output("y");
    net* z = b.output("z");
    // Written in reverse order: the sort must bring them into level order.
    gate* g4 = b.add(gt::AND, {a, c, n2}, {z}, "g4", "and");
    gate* g3 = b.add(gt::NOT, {n2}, {y}, "g3", "not");
    gate* g2 = b.add(gt::NOT, {n1}, {n2}, "g2", "not");
    gate* g1 = b.add(gt::NOT, {a}, {n1}, "g1", "not");
    network* nw = b.finish();
    levelize(nw);
    EXPECT_EQ(g1->level, 1);
    EXPECT_EQ(g2->level, 2);
    EXPECT_EQ(g3->level, 3);
    EXPECT_EQ(g4->level, 3);  // two primary inputs and a level-2 net
    EXPECT_EQ(maximum_level, 3);
    EXPECT_EQ(n2->level, 2);
    ASSERT_EQ(nw->gatelist.size(), 4u);
    // Only the first two places are checked, since g3 and g4 share level 3.
    EXPECT_EQ(nw->gatelist[0], g1);
    EXPECT_EQ(nw->gatelist[1], g2);
    // levelize must leave no gate marked when it returns.
    for (gate* g : nw->gatelist) EXPECT_EQ(g->mark, 0);
}

TEST_F(Levelize, NoGatesGivesLevelZero)
{
    // A stale value, so that the 0 expected below can only come from levelize itself.
    maximum_level = 5;
    NetBuild b("empty");
    b.input("a");
    // With no gate to drive it, the output is made a constant one.
    b.output("y", 1, CONE);
    network* nw = b.finish();
    levelize(nw);
    EXPECT_EQ(maximum_level, 0);
    EXPECT_TRUE(nw->gatelist.empty());
}

// Constants need no driver, whether they are wires or a primary output. Input a starts at 0.
TEST_F(Levelize, ConstantsAreSourcesWithTheirValues)
{
    NetBuild b("top");
    net* a = b.input("a");
    net* one = b.wire("vdd", 1, CONE);
    net* zero = b.wire("gnd", 1, CZERO);
    net* y = b.output("y");
    net* w = b.output("w", 1, CONE);  // a constant primary output
    net* v = b.output("v");
    b.add(gt::NAND, {a, one}, {y}, "", "nand");
    b.add(gt::OR, {w, zero}, {v}, "", "or");
    network* nw = b.finish();
    levelize(nw);
    set_initial_values(nw);
    EXPECT_EQ(one->value, 1);
    EXPECT_EQ(zero->value, 0);
    EXPECT_EQ(w->value, 1);
    EXPECT_EQ(y->value, 1);  // nand(0, 1)
    EXPECT_EQ(v->value, 1);  // or(1, 0)
}

// Each row gives a two-input gate some inputs at one and the rest at zero. For xnor with one input
// at one, the inputs are 1 and 0 and the result is 0.
TEST_F(Levelize, InitialValuesPerGateType)
{
    struct Row {
        int type;
        const char* word;
        int inputs_at_one;  // the first inputs come from a constant one
        int expected;
    } rows[] = {
        {gt::AND, "and", 1, 0}, {gt::AND, "and", 2, 1},   {gt::OR, "or", 0, 0},
        {gt::OR, "or", 1, 1},   {gt::NAND, "nand", 0, 1}, {gt::NAND, "nand", 2, 0},
        {gt::NOR, "nor", 0, 1}, {gt::NOR, "nor", 1, 0},   {gt::XOR, "xor", 1, 1},
        {gt::XOR, "xor", 2, 0}, {gt::XNOR, "xnor", 1, 0}, {gt::XNOR, "xnor", 2, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.word) + " with " + std::to_string(r.inputs_at_one) + " ones");
        NetBuild b("top");
        net* a = b.input("a");
        net* one = b.wire("vdd", 1, CONE);
        net* y = b.output("y");
        std::vector<net*> ins;
        // With a count of 0 or 2 both pins read the same net, so this also covers a gate that
        // lists one net twice.
        for (int i = 0; i < 2; ++i) ins.push_back(i < r.inputs_at_one ? one : a);
        b.add(r.type, ins, {y}, "", r.word);
        network* nw = b.finish();
        levelize(nw);
        set_initial_values(nw);
        EXPECT_EQ(y->value, r.expected);
    }
    // The one-input types do not fit the table. Here a = 0 makes n = 1 and y = 1, which needs the
    // inverter evaluated before the buffer.
    NetBuild b("top");
    net* a = b.input("a");
    net* n = b.wire("n");
    net* y = b.output("y");
    b.add(gt::NOT, {a}, {n}, "", "not");
    b.add(gt::BUFF, {n}, {y}, "", "buff");
    network* nw = b.finish();
    levelize(nw);
    set_initial_values(nw);
    EXPECT_EQ(y->value, 1);
}

// Each nor waits for the other's output, so neither can get a level. The report names one gate,
// the first in the list, and it must come before any text is written.
TEST_F(Levelize, LatchIsReportedAndNothingWritten)
{
    NetBuild b("latch");
    net* s = b.input("s");
    net* r = b.input("r");
    net* q = b.output("q");
    net* qn = b.wire("qn");
    b.add(gt::NOR, {s, qn}, {q}, "first", "nor");
    b.add(gt::NOR, {r, q}, {qn}, "second", "nor");
    network* nw = b.finish();
    TempDir dir;
    std::string path = dir.path() + "/out.c";
    std::FILE* out = std::fopen(path.c_str(), "w");
    Stopped stopped = run_until_stopped([&] { eventgen::write_simulator(nw, out); });
    // Closing flushes what this stream still buffers before the file is read back.
    std::fclose(out);
    EXPECT_EQ(stopped.status, 100);
    EXPECT_EQ(stopped.err, "NW latch, No code generated for gate first\n");
    EXPECT_EQ(read_file(path), "");
}

TEST_F(Levelize, GateReadingAnUndrivenNetIsReported)
{
    NetBuild b("top");
    net* a = b.input("a");
    // A net with neither driver nor constant value gets no level, so its reader is reported in the
    // same words as a gate in a loop.
    net* floating = b.wire("floating", 1, NO_CONNECT);
    net* y = b.output("y");
    b.add(gt::AND, {a, floating}, {y}, "g", "and");
    network* nw = b.finish();
    Stopped stopped = run_until_stopped([&] { levelize(nw); });
    EXPECT_EQ(stopped.status, 100);
    EXPECT_EQ(stopped.err, "NW top, No code generated for gate g\n");
}

TEST_F(Levelize, DoesNothingAfterAnError)
{
    NetBuild b("top");
    net* a = b.input("a");
    net* y = b.output("y");
    gate* g = b.add(gt::NOT, {a}, {y}, "", "not");
    network* nw = b.finish();
    // Stands for an error found earlier in the run.
    cktbad = 1;
    levelize(nw);
    // With cktbad set, levelize must return before it looks at its argument, so a null network is
    // accepted here.
    levelize(nullptr);
    EXPECT_EQ(g->level, 0);
}

// The arguments are addresses of gate pointers, as qsort passes the elements of a gate* array. The
// result is exactly -1, 0 or 1, not the difference: levels 1 and 4 give -1, not -3.
TEST_F(Levelize, CompareLevelsOrdersByLevel)
{
    gate low, high, same;
    low.level = 1;
    high.level = 4;
    same.level = 4;
    gate *pl = &low, *ph = &high, *ps = &same;
    EXPECT_EQ(eventgen::compare_levels(&pl, &ph), -1);
    EXPECT_EQ(eventgen::compare_levels(&ph, &pl), 1);
    EXPECT_EQ(eventgen::compare_levels(&ph, &ps), 0);
}

// Equal levels keep their list order, whatever the spread of the levels
// (a wide spread takes the comparison sort).
TEST_F(Levelize, SortByLevelIsStable)
{
    // Covers an empty list, a single gate, mixed and equal levels, negative levels and a very wide
    // spread.
    const std::vector<std::vector<int>> cases = {
        {},
        {3},
        {2, 1, 2, 0, 1, 2, 0},
        {5, 5, 5, 5},
        {-2, 7, -2, 3, 7, 0},
        {1, 1000000, 1, 0, 1000000, 5},
    };
    for (const std::vector<int>& levels : cases) {
        // Sized once and not grown afterwards, so the pointers taken below stay valid. Gates of
        // equal level still differ by address, which lets the comparison see their order.
        std::vector<gate> records(levels.size());
        std::vector<gate*> gates;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            records[i].level = levels[i];
            gates.push_back(&records[i]);
        }
        // Copied before the call, because sort_by_level reorders the vector in place.
        std::vector<gate*> expected = gates;
        std::stable_sort(expected.begin(), expected.end(), [](const gate* a, const gate* b) { return a->level < b->level; });
        eventgen::sort_by_level(gates);
        EXPECT_EQ(gates, expected) << levels.size() << " gates";
    }
}

// levelize accepts these types, as it runs outside run_until_stopped; the stop comes from
// set_initial_values. Note that BUF is refused while BUFF is handled in the test above.
TEST_F(Levelize, UnsupportedGateTypesStopTheRun)
{
    struct Row {
        int type;
        const char* word;
        int inputs;
    } rows[] = {{gt::TBUFI, "tbufi", 3}, {gt::MUX, "mux", 3}, {gt::AOI, "aoi", 4}, {gt::BUF, "buf", 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        NetBuild b("top");
        net* y = b.output("y");
        b.add(r.type, b.inputs(r.inputs), {y}, "", r.word);
        network* nw = b.finish();
        levelize(nw);
        Stopped stopped = run_until_stopped([&] { set_initial_values(nw); });
        EXPECT_EQ(stopped.status, 100);
        EXPECT_EQ(stopped.err, "Don't know how to handle gate type " + std::string(r.word) + "\n");
    }
}

// A flip-flop's outputs are sources like inputs: a loop through it is no
// cycle, its outputs start at 0 (true) and 1 (complement).
TEST_F(Levelize, FlipFlopOutputsAreSources)
{
    NetBuild b("top");
    net* a = b.input("a");
    net* y = b.output("y");
    net* q = b.wire("q");
    net* qn = b.wire("qn");
    net* n1 = b.wire("n1");
    // The flip-flop reads y, which depends on q through both gates. It still gets level 0, and so
    // comes first in the list, although y is at level 2.
    gate* ff = b.add(gt::DFF, {y, a}, {q, qn}, "", "dff");
    gate* inv = b.add(gt::NOT, {q}, {n1}, "", "not");
    gate* both = b.add(gt::NAND, {n1, qn}, {y}, "", "nand");
    network* nw = b.finish();
    levelize(nw);
    set_initial_values(nw);
    EXPECT_EQ(maximum_level, 2);
    EXPECT_EQ(ff->level, 0);
    EXPECT_EQ(inv->level, 1);
    EXPECT_EQ(both->level, 2);
    EXPECT_EQ(nw->gatelist.front(), ff);
    EXPECT_EQ(q->value, 0);
    EXPECT_EQ(qn->value, 1);
    EXPECT_EQ(n1->value, 1);
    // nand(1, 1), from n1 and qn.
    EXPECT_EQ(y->value, 0);
}

// Taken as a plain input, port would be at level 0 and its reader at level 1, ahead of the gate
// that drives port.
TEST_F(Levelize, DrivenBidirectionalPortTakesItsDriversLevel)
{
    // io is driven two levels deep; its reader must come after it.
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("c");
    net* y = b.output("y");
    net* port = b.io("port");
    net* n1 = b.wire("n1");
    b.add(gt::NOT, {a}, {n1}, "", "not");
    b.add(gt::NOT, {n1}, {port}, "", "not");
    gate* reader = b.add(gt::AND, {port, c}, {y}, "", "and");
    network* nw = b.finish();
    levelize(nw);
    EXPECT_EQ(port->level, 2);
    EXPECT_EQ(reader->level, 3);
}

// The report names the net, not one of its drivers. The check is reached through write_simulator,
// whose output is of no interest here and goes to /dev/null.
TEST_F(Levelize, NetWithTwoDriversIsRefused)
{
    NetBuild b("top");
    net* a = b.input("a");
    net* c = b.input("c");
    net* y = b.output("y");
    b.add(gt::NOT, {a}, {y}, "", "not");
    b.add(gt::NOT, {c}, {y}, "", "not");
    network* nw = b.finish();
    std::FILE* out = std::fopen("/dev/null", "w");
    Stopped stopped = run_until_stopped([&] { eventgen::write_simulator(nw, out); });
    std::fclose(out);
    EXPECT_EQ(stopped.status, 100);
    EXPECT_EQ(stopped.err, "NW top, signal y has more than one driver\n");
}
