// Generated simulators compiled with each C compiler setting and run on
// vectors, checked against the reference evaluator.
#include <gtest/gtest.h>

#include <functional>

#include "model/globals.h"
#include "model/program.h"
#include "simbuild.h"
#include "support/ccompilers.h"
#include "support/netbuild.h"
#include "support/refeval.h"

namespace {

using Build = std::function<network*()>;

// The what text labels failures. Build is a std::function so that plain functions and lambdas that
// fix a width fit the same table.
struct Case {
    const char* what;
    Build build;
};

network* inverter()
{
    NetBuild b("inv");
    net* a = b.input("a");
    net* y = b.output("y");
    b.add(gt::NOT, {a}, {y}, "", "not");
    return b.finish();
}

// a and b fan out to several gates that meet again two levels later.
network* reconvergent()
{
    NetBuild b("reconv");
    net* a = b.input("a");
    net* c = b.input("b");
    net* d = b.input("c");
    net* y = b.output("y");
    net* z = b.output("z");
    net* p = b.wire("p");
    net* q = b.wire("q");
    net* r = b.wire("r");
    b.add(gt::NAND, {a, c}, {p}, "", "nand");
    b.add(gt::NOR, {a, d}, {q}, "", "nor");
    b.add(gt::XOR, {p, q, c}, {r}, "", "xor");
    // Input a reaches this gate directly, through p, and through p or q and then r, so its changes
    // arrive from different depths.
    b.add(gt::OR, {r, a, p}, {y}, "", "or");
    b.add(gt::XNOR, {q, r}, {z}, "", "xnor");
    return b.finish();
}

// y = a xor (not a): each change of a toggles the xor twice in one pass.
network* double_toggle()
{
    NetBuild b("glitch");
    net* a = b.input("a");
    net* c = b.input("b");
    net* na = b.wire("na");
    net* y = b.output("y");
    net* z = b.output("z");
    b.add(gt::NOT, {a}, {na}, "", "not");
    // When a goes from 0 to 1 the inputs pass from 0,1 through 1,1 to 1,0, so y drops to 0 and
    // returns to 1. The settled outputs are constant: y is 1, and z is 0 whatever b is.
    b.add(gt::XOR, {a, na}, {y}, "", "xor");
    b.add(gt::AND, {a, na, c}, {z}, "", "and");
    return b.finish();
}

network* constants()
{
    NetBuild b("consts");
    net* a = b.input("a");
    net* one = b.wire("vdd", 1, CONE);
    net* zero = b.wire("gnd", 1, CZERO);
    net* y = b.output("y");
    net* z = b.output("z");
    // No gate drives w, so its 1 has to come from the flag. Of the other outputs, y reduces to a
    // and z to not a.
    net* w = b.output("w", 1, CONE);
    b.add(gt::AND, {a, one}, {y}, "", "and");
    b.add(gt::NOR, {a, zero}, {z}, "", "nor");
    (void)w;
    return b.finish();
}

network* wide_and(int width)
{
    NetBuild b("wide");
    std::vector<net*> ins = b.inputs(width);
    net* y = b.output("y");
    net* z = b.output("z");
    // Both gates read all the inputs; y is 1 only for all ones and z only for all zeros.
    b.add(gt::AND, ins, {y}, "", "and");
    b.add(gt::NOR, ins, {z}, "", "nor");
    return b.finish();
}

TEST(Simulate, MatchesReferenceOnRandomVectors)
{
    const Case cases[] = {
        {"inverter", inverter},
        {"fanout and reconvergence", reconvergent},
        {"output toggling twice in one pass", double_toggle},
        {"constants", constants},
        {"9-input and", [] { return wide_and(9); }},
        {"12-input and", [] { return wide_and(12); }},
    };
    const std::vector<CCompiler> compilers = event_compilers();
    for (const Case& c : cases) {
        // All cases run inside one test, so the globals are reset here before each network is
        // built.
        reset_globals();
        network* nw = c.build();
        const std::string text = generate_c(nw);
        auto vectors = refeval::test_vectors(nw->input_count, 300, 7);
        refeval::Expected expected = refeval::expect(nw, vectors);
        for (const CCompiler& cc : compilers) {
            SCOPED_TRACE(std::string(c.what) + ", " + cc.name);
            BuiltSim sim = compile_c(text, cc.command);
            ASSERT_FALSE(sim.program.empty()) << sim.compile.err;
            // A warning is enough to fail: the compiler must leave its error output empty even
            // when it produced a program.
            EXPECT_EQ(sim.compile.err, "");
            RunResult result = sim.run(expected.input);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.out, expected.output);
        }
    }
}
}  // namespace
