// Generated simulators compiled with gcc and run on vectors, checked
// against the reference evaluator.
#include <gtest/gtest.h>

#include <functional>

#include "model/conngbls.h"
#include "netbuild.h"
#include "simbuild.h"
#include "support/refeval.h"

namespace {

using Build = std::function<network*()>;

struct Case {
    const char* what;
    Build build;
};

network* inverter()
{
    NetBuilder b("inv");
    net* a = b.input("a");
    net* y = b.output("y");
    b.add(gt::NOT, "not", {a}, {y});
    return b.finish();
}

// a and b fan out to several gates that meet again two levels later.
network* reconvergent()
{
    NetBuilder b("reconv");
    net* a = b.input("a");
    net* c = b.input("b");
    net* d = b.input("c");
    net* y = b.output("y");
    net* z = b.output("z");
    net* p = b.wire("p");
    net* q = b.wire("q");
    net* r = b.wire("r");
    b.add(gt::NAND, "nand", {a, c}, {p});
    b.add(gt::NOR, "nor", {a, d}, {q});
    b.add(gt::XOR, "xor", {p, q, c}, {r});
    b.add(gt::OR, "or", {r, a, p}, {y});
    b.add(gt::XNOR, "xnor", {q, r}, {z});
    return b.finish();
}

// y = a xor (not a): each change of a toggles the xor twice in one pass.
network* double_toggle()
{
    NetBuilder b("glitch");
    net* a = b.input("a");
    net* c = b.input("b");
    net* na = b.wire("na");
    net* y = b.output("y");
    net* z = b.output("z");
    b.add(gt::NOT, "not", {a}, {na});
    b.add(gt::XOR, "xor", {a, na}, {y});
    b.add(gt::AND, "and", {a, na, c}, {z});
    return b.finish();
}

network* constants()
{
    NetBuilder b("consts");
    net* a = b.input("a");
    net* one = b.wire("vdd", CONE);
    net* zero = b.wire("gnd", CZERO);
    net* y = b.output("y");
    net* z = b.output("z");
    net* w = b.output("w", CONE);
    b.add(gt::AND, "and", {a, one}, {y});
    b.add(gt::NOR, "nor", {a, zero}, {z});
    (void)w;
    return b.finish();
}

network* wide_and(int width)
{
    NetBuilder b("wide");
    std::vector<net*> ins = b.inputs(width);
    net* y = b.output("y");
    net* z = b.output("z");
    b.add(gt::AND, "and", ins, {y});
    b.add(gt::NOR, "nor", ins, {z});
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_globals();
        network* nw = c.build();
        BuiltSim sim = build_sim(nw);
        ASSERT_FALSE(sim.program.empty()) << sim.compile_errors;
        auto vectors = refeval::test_vectors(nw->input_count, 300, 7);
        refeval::Expected expected = refeval::expect(nw, vectors);
        RunResult result = sim.run(expected.input);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, expected.output);
    }
}
}  // namespace
