// State-machine functions: the numbering and ownership check of the states
// and the text of the release and drive switches.
#include <gtest/gtest.h>

#include <map>

#include "funcgen/calls.h"
#include "funcgen/subprograms/machine_paths.h"
#include "genrun.h"
#include "model/globals.h"
#include "model/pool.h"
#include "model/program.h"
#include "subprograms.h"

namespace {

// A state-machine instance as the audit and the copy leave it: items read
// their label net and drive their destinations' labels; attribute names are
// resolved to the ports; every port's C name is "c_" + its name.
class Machine {
public:
    explicit Machine(const std::string& name = "sm") : b_(name) {}

    void input(const std::string& name, unsigned flags = 0) { port(b_.input(name), name, flags); }
    void output(const std::string& name, unsigned flags = 0) { port(b_.output(name), name, flags); }

    gate* state(const std::string& label, const std::vector<std::string>& to, const std::vector<std::string>& outs = {})
    {
        return item(codes().asm_state, label, to, "o", outs);
    }
    gate* test(const std::string& label, const std::vector<std::string>& conditions, const std::vector<std::string>& to)
    {
        return item(codes().asm_test, label, to, "c", conditions);
    }
    gate* cond(const std::string& label, const std::vector<std::string>& to, const std::vector<std::string>& outs)
    {
        return item(codes().asm_cond, label, to, "o", outs);
    }

    // The instance; `cname` empty for one without a calling gate.
    network* finish(const std::string& cname = "", const std::string& clock = "")
    {
        network* nw = b_.finish();
        nw->kind = codes().asm_network;
        nw->cname = cname;
        if (!clock.empty()) {
            attrhold* a = make_record<attrhold>();
            a->name = "clock";
            a->values = {clock};
            a->nets = {ports_.at(clock)};
            nw->attributes = a;
            nw->attr_count = 1;
        }
        return nw;
    }

private:
    void port(net* n, const std::string& name, unsigned flags)
    {
        n->flags |= flags;
        n->cname = "c_" + name;
        ports_[name] = n;
    }
    net* label(const std::string& name)
    {
        auto [it, added] = labels_.try_emplace(name, nullptr);
        if (added) it->second = b_.wire(name);
        return it->second;
    }
    gate* item(int type, const std::string& own, const std::vector<std::string>& to, const char* attr,
               const std::vector<std::string>& values)
    {
        std::vector<net*> outs;
        for (const std::string& t : to) outs.push_back(label(t));
        gate* g = b_.add(type, {label(own)}, outs, "g" + own);
        if (!values.empty()) {
            b_.attribute(g, attr, values);
            for (const std::string& v : values) g->attributes->nets.push_back(ports_.count(v) ? ports_[v] : nullptr);
        }
        return g;
    }

    NetBuild b_;
    std::map<std::string, net*> ports_, labels_;
};

class AsmGen : public testing::Test {
protected:
    void SetUp() override { fresh_run(false); }
};

// States A (asserting x) and B; A tests c: 0 goes to B, 1 stays in A. B has
// no destination, so the machine stays in it. Without a calling gate the
// function keeps its own current_state.
TEST_F(AsmGen, TestOnOneConditionAndStateWithoutDestination)
{
    Machine m;
    m.input("c");
    m.output("x");
    m.state("A", {"T"}, {"x"});
    m.test("T", {"c"}, {"B", "A"});
    m.state("B", {});
    Generated g = generate(funcgen::write_state_machine_function, m.finish());
    EXPECT_EQ(g.err, "");
    EXPECT_EQ(cktbad, 0);
    EXPECT_EQ(g.code,
              "\n\nvoid __C000001(void)\n{\n"
              "   static int current_state=0;\n"
              "   static int last_state=0;\n\n"
              "   switch (last_state)\n   {\n"
              "      /* state A */\n      case 0:\n      {\n"
              "\t c_x = 0;\n"
              "      }\n      break;\n"
              "      /* state B */\n      case 1:\n      {\n"
              "      }\n      break;\n"
              "   }\n"
              "   last_state = current_state;\n"
              "   switch (current_state)\n   {\n"
              "      case 0:\n      {\n"
              "\t c_x = 1;\n"
              "         if (!c_c)\n         {\n"
              "            current_state = 1;\n"
              "         }\n"
              "         else\n         {\n"
              "            current_state = 0;\n"
              "         }\n"
              "      }\n      break;\n"
              "      case 1:\n      {\n"
              "      }\n      break;\n"
              "   }\n"
              "}\n");
}

// A conditional output box between a state and the next: released in the
// release part, asserted before the next-state assignment in the drive
// part, both at the path indent. The clock guards every next-state step.
TEST_F(AsmGen, ConditionalOutputAndClock)
{
    struct Case {
        unsigned clock_flags;
        unsigned y_flags;
        const char* release;
        const char* drive;
    };
    for (const Case& c : {Case{0, 0, "         c_y = 0;\n", "         c_y = 1;\n         if (c_clk) _v_M = 1;\n"},
                          Case{ACTIVE_LOW, ACTIVE_LOW, "         c_y = 1;\n",
                               "         c_y = 0;\n         if (!c_clk) _v_M = 1;\n"}}) {
        fresh_run(false);
        Machine m;
        m.input("clk", c.clock_flags);
        m.output("y", c.y_flags);
        m.state("A", {"K"});
        m.cond("K", {"B"}, {"y"});
        m.state("B", {"A"});
        Generated g = generate(funcgen::write_state_machine_function, m.finish("M", "clk"));
        EXPECT_EQ(g.err, "");
        std::string release = std::string("      case 0:\n      {\n") + c.release + "      }\n";
        std::string drive = std::string("      case 0:\n      {\n") + c.drive + "      }\n";
        EXPECT_NE(g.code.find("/* state A */\n" + release), std::string::npos) << g.code;
        EXPECT_NE(g.code.find("   switch (_v_M)\n   {\n" + drive), std::string::npos) << g.code;
        EXPECT_NE(g.code.find("\n\nvoid M(void)\n{\n   static int last_state=0;\n\n"), std::string::npos) << g.code;
        EXPECT_NE(g.code.find("   last_state = _v_M;\n"), std::string::npos);
        EXPECT_EQ(g.code.find("current_state"), std::string::npos);
    }
}

// Two conditions, the second active low: destination u is taken when
// (p, q asserted) read as a two-bit number equal u; the last-listed
// condition is tested first.
TEST_F(AsmGen, DecisionChainOverTwoConditions)
{
    Machine m;
    m.input("p");
    m.input("q", ACTIVE_LOW);
    m.output("x");
    m.state("S", {"T"});
    m.test("T", {"p", "q"}, {"S0", "S1", "S2", "S3"});
    for (const char* s : {"S0", "S1", "S2", "S3"}) m.state(s, {});
    Generated g = generate(funcgen::write_state_machine_function, m.finish("M"));
    EXPECT_EQ(g.err, "");
    EXPECT_NE(g.code.find("      case 0:\n      {\n"
                          "         if ( c_q&&!c_p)\n         {\n            _v_M = 1;\n         }\n"
                          "         else if (!c_q&&!c_p)\n         {\n            _v_M = 2;\n         }\n"
                          "         else if ( c_q&& c_p)\n         {\n            _v_M = 3;\n         }\n"
                          "         else\n         {\n            _v_M = 4;\n         }\n"
                          "      }\n"),
              std::string::npos)
        << g.code;
}

// Two branches of one state converge on a second test: accepted, and its
// chain is written on both branches.
TEST_F(AsmGen, TestReachedTwiceFromOneState)
{
    Machine m;
    m.input("c");
    m.input("d");
    m.output("y");
    m.state("A", {"T1"});
    m.test("T1", {"c"}, {"T2", "K"});
    m.cond("K", {"T2"}, {"y"});
    m.test("T2", {"d"}, {"A", "B"});
    m.state("B", {"A"});
    Generated g = generate(funcgen::write_state_machine_function, m.finish("M"));
    EXPECT_EQ(g.err, "");
    EXPECT_EQ(cktbad, 0);
    std::size_t first = g.code.find("if (!c_d)");
    ASSERT_NE(first, std::string::npos) << g.code;
    EXPECT_NE(g.code.find("if (!c_d)", first + 1), std::string::npos) << g.code;
}

// A quoted label cannot end the comment that names its state.
TEST_F(AsmGen, StateLabelsAreEscapedInComments)
{
    Machine m;
    m.input("c");
    m.output("x");
    m.state("a*/b", {});
    Generated g = generate(funcgen::write_state_machine_function, m.finish("M"));
    EXPECT_NE(g.code.find("      /* state a*\\/b */\n"), std::string::npos) << g.code;
}

// Every structural message; a machine with one gets no paths, and
// generation ends even when its paths run in a circle.
TEST_F(AsmGen, StructuralErrors)
{
    struct Case {
        const char* what;
        void (*build)(Machine&);
        const char* messages;
    };
    const Case cases[] = {
        {"no states", [](Machine& m) { m.cond("K", {}, {"y"}); },
         "ASM sm Item K is unreachable\nASM sm has no states\n"},
        {"unreachable",
         [](Machine& m) {
             m.state("A", {});
             m.cond("K", {"A"}, {"y"});
         },
         "ASM sm Item K is unreachable\n"},
        {"circular",
         [](Machine& m) {
             m.state("A", {"K1"}, {"y"});
             m.cond("K1", {"K2"}, {"y"});
             m.cond("K2", {"K1"}, {"y"});
         },
         "ASM sm State gA is circular at K1\n"},
        {"two states",
         [](Machine& m) {
             m.state("A", {"K"});
             m.state("B", {"K"});
             m.cond("K", {"A"}, {"y"});
         },
         "ASM sm Item K is in two states\n"},
    };
    for (const Case& c : cases) {
        fresh_run(false);
        Machine m;
        m.input("c");
        m.output("y");
        c.build(m);
        Generated g = generate(funcgen::write_state_machine_function, m.finish("M"));
        EXPECT_EQ(g.err, c.messages) << c.what;
        EXPECT_EQ(cktbad, 1) << c.what;
        EXPECT_EQ(g.code.find("         "), std::string::npos) << c.what << "\n" << g.code;
    }
}

}  // namespace
