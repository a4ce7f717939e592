// The source listing: exact text of each statement kind, the tab rule,
// wrapping at column 80 and the separators of value lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/listing.h"
#include "model/globals.h"
#include "model/program.h"
#include "support/capture.h"
#include "support/netbuild.h"

namespace {

// Builds small networks by hand, writes them with write_listing or list_gate into a captured
// stream, and compares the text byte for byte. The listing code keeps its column in the global
// curlw and its separator in nsep, and it obeys cktbad, so the fixture sets all three and the
// program before each test. Several tests list many networks in one loop without a reset in
// between, which works only if each listing ends with curlw back at 0. The last test calls the
// low-level writers directly and sets curlw by hand.
class Listing : public ::testing::Test {
protected:
    void SetUp() override
    {
        curlw = 0;
        nsep = '\t';
        cktbad = 0;
        select_program(Program::event);
    }
    // The flag is global and outlives the test; left at 1 it would make later listings in the same
    // process come out empty.
    void TearDown() override { cktbad = 0; }

    static std::string list(network* nw)
    {
        return capture([nw](std::FILE* out) { write_listing(nw, out); });
    }
    // Lists one gate without the circuit lines around it. Loops call this repeatedly, so the gate
    // has to end its own line: with curlw above 0 the next label would begin with a line end, as
    // the Primitives test shows.
    static std::string list(gate* g)
    {
        return capture([g](std::FILE* out) { list_gate(g, out); });
    }
};

// Gives names of exactly ten characters, such as in00000007 for 7, so that the columns in the
// wrapping tests can be worked out. The number must have at most eight digits, because the
// subtraction is unsigned and would wrap to a huge length.
std::string name10(int i)
{
    std::string digits = std::to_string(i);
    return "in" + std::string(8 - digits.size(), '0') + digits;
}

TEST_F(Listing, WholeNetworkInStatementOrder)
{
    NetBuild b("adder");
    add_attribute(b.nw()->attributes, b.nw()->attr_count, "size", {"4"});
    b.input("a");
    b.input("b");
    b.input("cin");
    net* s = b.output("s");
    b.io("d");
    b.wire("t");
    // Attributes of a port don't appear on its outputs line but on a wire line after the ports.
    // The internal net t has no attributes and so gets no line at all. A single value is written
    // bare, while two values get parentheses.
    add_attribute(s->attributes, s->attr_count, "width", {"8"});
    add_attribute(s->attributes, s->attr_count, "type", {"po", "active_low"});
    gate* g1 = b.add(1, b.nets({"a", "b"}), b.nets({"t"}), "g1", "xor");
    b.add(1, b.nets({"t"}), b.nets({"s"}), "g2", "buf");
    b.add_fault(g1, 1, 1, 1);

    EXPECT_EQ(list(b.nw()),
              "adder:\tcircuit\tsize=4\n"
              "\tinputs\ta,b,cin\n"
              "\toutputs\ts\n"
              "\tio\td\n"
              "\twire\ts,width=8,type=(po,active_low)\n"
              "g1:\txor\t(a,b),t\n"
              "g2:\tbuf\tt,s\n"
              "\tfault\tg1,o1,SA0\n"
              "\tendcircuit\n");
    EXPECT_EQ(curlw, 0);
}

TEST_F(Listing, AnonymousNetworkStartsWithTab)
{
    NetBuild plain("");
    EXPECT_EQ(list(plain.nw()), "\tcircuit\n\tendcircuit\n");

    NetBuild with_attribute("");
    add_attribute(with_attribute.nw()->attributes, with_attribute.nw()->attr_count, "size",
                           {"4"});
    EXPECT_EQ(list(with_attribute.nw()), "\tcircuit\tsize=4\n\tendcircuit\n");
}

TEST_F(Listing, NothingWrittenForBadDescriptionOrNoNetwork)
{
    NetBuild b("adder");
    b.input("a");
    cktbad = 1;
    EXPECT_EQ(list(b.nw()), "");
    cktbad = 0;
    // The cast picks the network overload; a bare nullptr would be ambiguous between network and
    // gate.
    EXPECT_EQ(list(static_cast<network*>(nullptr)), "");
}

TEST_F(Listing, ListItemsWrapAfterCommaAtColumn80)
{
    const std::string long_name(90, 'x');
    // The comma before a break stays on the old line and isn't counted against the limit. In the
    // second case the first five names end in column 70, and a comma and nine characters bring the
    // sixth to 80, so it fits although its own trailing comma lands in column 81.
    struct Case {
        std::vector<std::string> names;
        std::string line;
    } cases[] = {
        // 16 + 10, then 11 per item: the sixth would end in column 81.
        {{name10(1), name10(2), name10(3), name10(4), name10(5), name10(6), name10(7)},
         "\tinputs\tin00000001,in00000002,in00000003,in00000004,in00000005,\n"
         "\t\tin00000006,in00000007\n"},
        // Ending exactly in column 80 still fits.
        {{name10(1), name10(2), name10(3), name10(4), name10(5), "in0000006", "z"},
         "\tinputs\tin00000001,in00000002,in00000003,in00000004,in00000005,in0000006,\n"
         "\t\tz\n"},
        // An item longer than a line is written whole after the break.
        {{"a", long_name, "b"}, "\tinputs\ta,\n\t\t" + long_name + ",\n\t\tb\n"},
        // The first field follows a tab and never breaks.
        {{long_name, "b"}, "\tinputs\t" + long_name + ",\n\t\tb\n"},
    };
    for (const Case& c : cases) {
        NetBuild b("");
        for (const std::string& n : c.names) b.input(n);
        EXPECT_EQ(list(b.nw()), "\tcircuit\n" + c.line + "\tendcircuit\n") << c.names[0];
    }
}

// The type word's width is not counted, so a long word wraps at the same
// item as a short one although its line is longer.
TEST_F(Listing, TypeWordWidthIsNotCounted)
{
    for (const char* type : {"and", "register", "multiplexer"}) {
        NetBuild b("");
        for (int i = 1; i <= 6; ++i) b.input(name10(i));
        b.output("y");
        // With "and" the pin list starts after column 16, so the parenthesis and first name end in
        // 27 and the fifth name in 71. The sixth would end in 82 and moves to the next line.
        std::vector<net*> ins = b.nets({"in00000001", "in00000002", "in00000003",
                                        "in00000004", "in00000005", "in00000006"});
        gate* g = b.add(1, ins, b.nets({"y"}), "g", type);
        EXPECT_EQ(list(g), "g:\t" + std::string(type) +
                               "\t(in00000001,in00000002,in00000003,in00000004,in00000005,\n"
                               "\t\tin00000006),y\n");
    }
}

TEST_F(Listing, GatePinLists)
{
    // One pin is written bare and two or more get parentheses. A net connected twice is listed
    // twice, since each entry stands for a pin. With no inputs the comma remains, so the outputs
    // keep their place as the second field.
    struct Case {
        std::initializer_list<const char*> ins, outs;
        const char* text;
    } cases[] = {
        {{"a"}, {"x", "y", "z"}, "g:\tdemux\ta,(x,y,z)\n"},
        {{"a", "b"}, {"y"}, "g:\tdemux\t(a,b),y\n"},
        {{"a", "a"}, {"x", "y"}, "g:\tdemux\t(a,a),(x,y)\n"},
        {{}, {"y"}, "g:\tdemux\t,y\n"},  // no inputs: an empty field
    };
    for (const Case& c : cases) {
        NetBuild b("");
        for (const char* n : {"a", "b", "x", "y", "z"}) b.wire(n);
        EXPECT_EQ(list(b.add(1, b.nets(c.ins), b.nets(c.outs), "g", "demux")), c.text);
    }
}

TEST_F(Listing, GateAttributes)
{
    using Attr = std::pair<std::string, std::vector<std::string>>;
    // Values follow the same rule as pins: one is bare, several are in parentheses. An attribute
    // without values still keeps its equals sign.
    struct Case {
        std::vector<Attr> attrs;
        const char* text;
    } cases[] = {
        {{{"width", {"8"}}}, "g:\tdff\td,q,width=8\n"},
        {{{"init", {"0", "1", "0"}}}, "g:\tdff\td,q,init=(0,1,0)\n"},
        {{{"width", {"8"}}, {"init", {"0", "1"}}}, "g:\tdff\td,q,width=8,init=(0,1)\n"},
        {{{"flag", {}}}, "g:\tdff\td,q,flag=\n"},
    };
    for (const Case& c : cases) {
        NetBuild b("");
        b.wire("d");
        b.wire("q");
        gate* g = b.add(1, b.nets({"d"}), b.nets({"q"}), "g", "dff");
        for (const Attr& a : c.attrs)
            add_attribute(g->attributes, g->attr_count, a.first, a.second);
        EXPECT_EQ(list(g), c.text);
    }
}

// A value after "=" or "(" never breaks the line; names and later list
// entries do.
TEST_F(Listing, AttributeNamesWrapButValuesDoNot)
{
    NetBuild b("");
    b.wire("d");
    b.wire("q");
    gate* g = b.add(1, b.nets({"d"}), b.nets({"q"}), "g", "dff");
    const std::string value(60, 'v');
    // The name "first" ends in column 25, so it stays on the line, and its value then runs on to
    // column 86 without a break. The next name has to wrap.
    add_attribute(g->attributes, g->attr_count, "first", {value});
    // The first value contains parentheses itself and is written unchanged inside the list's own
    // pair. It ends in column 27 of the new line, so a comma and 60 more characters would reach
    // 88, and the second value wraps.
    add_attribute(g->attributes, g->attr_count, "second", {"(1)", value});
    EXPECT_EQ(list(g), "g:\tdff\td,q,first=" + value + ",\n\t\tsecond=((1),\n\t\t" + value + ")\n");
}

TEST_F(Listing, FaultLines)
{
    // Direction 0 gives i and 1 gives o. A position of 0 is left out, and a type without a short
    // name is written as f and its number, which is again left out for 0. Text in type2 becomes
    // one more field at the end.
    struct Case {
        short dir, pos;
        int type;
        const char* type2;
        const char* line;
    } cases[] = {
        {1, 1, 1, nullptr, "\tfault\tg1,o1,SA0\n"},
        {0, 0, 2, nullptr, "\tfault\tg1,i,SA1\n"},
        {0, 12, 10, nullptr, "\tfault\tg1,i12,WIR\n"},
        {1, 0, 0, nullptr, "\tfault\tg1,o,f\n"},
        {0, 3, 11, nullptr, "\tfault\tg1,i3,f11\n"},
        {1, 2, 8, "some text", "\tfault\tg1,o2,SHO,some text\n"},
    };
    for (const Case& c : cases) {
        NetBuild b("");
        b.wire("a");
        b.add_fault(b.add(1, b.nets({"a"}), b.nets({"a"}), "g1", "not"), c.dir, c.pos, c.type, c.type2);
        EXPECT_EQ(list(b.nw()), "\tcircuit\ng1:\tnot\ta,a\n" + std::string(c.line) + "\tendcircuit\n");
    }
}

TEST_F(Listing, ConstantAndWireLinesPerNet)
{
    NetBuild b("");
    // The constant line doesn't carry attributes, so c needs a wire line as well. Lines are
    // grouped by net, not by kind: both lines of c come before those of k.
    net* c = b.wire("c", 1, CZERO);
    add_attribute(c->attributes, c->attr_count, "width", {"2"});
    // A net with both constant flags gets two lines, zero first.
    b.wire("k", 1, CZERO | CONE);
    // None of these flags calls for a line, so a net without constants or attributes is left out.
    b.wire("plain", 1, GI | GO | ACTIVE_LOW);
    EXPECT_EQ(list(b.nw()),
              "\tcircuit\n"
              "\tzero\tc\n"
              "\twire\tc,width=2\n"
              "\tzero\tk\n"
              "\tone\tk\n"
              "\tendcircuit\n");
}

TEST_F(Listing, RomAndPlaWordsListTheirFields)
{
    for (Program p : {Program::func, Program::event}) {
        // The program is selected before codes() is read for the word types; the listing must be
        // the same under both programs.
        select_program(p);
        NetBuild b("rom");
        b.add_word("romword", codes().romword, 0, {"1F", "0"});
        // The type word is printed in the letter case it was given, and the fields are joined by
        // commas without parentheses.
        b.add_word("PLAWORD", codes().plaword, 1, {"1-0", "3", "A"});
        EXPECT_EQ(list(b.nw()), "rom:\tcircuit\n\tromword\t1F,0\n\tPLAWORD\t1-0,3,A\n\tendcircuit\n");
    }
}

TEST_F(Listing, Primitives)
{
    // Zero and negative numbers write nothing and leave the column alone.
    EXPECT_EQ(capture([](std::FILE* out) {
                  list_number(0, out);
                  list_number(-5, out);
              }),
              "");
    EXPECT_EQ(curlw, 0);

    curlw = 5;
    EXPECT_EQ(capture([](std::FILE* out) {
                  list_label("x", out);  // starts a fresh line first
                  list_number(42, out);
              }),
              "\nx:42");
    // The line end resets the count, then "x:" and "42" add two columns each.
    EXPECT_EQ(curlw, 4);

    // Tab rule: 13 goes to 16.
    curlw = 13;
    EXPECT_EQ(capture([](std::FILE* out) { list_keyword("wire", out); }), "\twire");
    // The count is 16 and not 20: the tab is counted, but the four letters of the keyword aren't.
    EXPECT_EQ(curlw, 16);
    EXPECT_EQ(nsep, '\t');
}

}  // namespace
