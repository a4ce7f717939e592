// The debug dump: exact lines, record numbering in order of first
// appearance, flag and fault-kind texts.
#include <gtest/gtest.h>

#include <string>

#include "frontend/dump.h"
#include "model/globals.h"
#include "model/program.h"
#include "support/capture.h"
#include "support/netbuild.h"

namespace {

std::string dump(network* nw)
{
    return capture([nw](std::FILE* out) { dump_network(nw, out); });
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(Dump, WholeNetwork)
{
    select_program(Program::event);
    NetBuild b("top");
    add_attribute(b.nw()->attributes, b.nw()->attr_count, "size", {"4"});
    add_attribute(b.nw()->attributes, b.nw()->attr_count, "opt", {});
    b.input("a");
    b.output("y");
    b.add(3, b.nets({"a"}), b.nets({"y"}), "g1", "not");

    curlw = 7;
    nsep = '=';
    std::string text = dump(b.nw());
    EXPECT_EQ(text,
              "------------BEG-NETWORK----------\n"
              "address=00000001,   id=00000002,   name=top\n"
              "gate_count=1,  net_count=2,  attr_count=2\n"
              "input_count=1,  output_count=1,  io_count=0\n"
              "netlist=00000003,  inputs=00000003, outputs=00000004, ioputs=00000005\n"
              "ATTRIBUTES:\n"
              "addr=00000006,  next=00000007, name=size, values=1\n"
              "   value[0]=4\n"
              "addr=00000007,  next=00000000, name=opt, values=0\n"
              "GATES:\n"
              "------------BEG-GATE-------------\n"
              "address=00000008,  type=3,   ctype=not\n"
              "id=00000009,  name=g1\n"
              "input_count=1,  output_count=1,  attr_count=0\n"
              "ATTRIBUTES:\n"
              "INPUTS:\n"
              "  addr=0000000a,  name=a\n"
              "OUTPUTS:\n"
              "  addr=0000000b,  name=y\n"
              "------------END-GATE-------------\n\n"
              "NETS:\n"
              "------------BEG-NET--------------\n"
              "address=0000000a, width=1, type=9, ctype=|PI|GI\n"
              "id=0000000c,  name=a\n"
              "input_count=1,  output_count=0,  attr_count=0\n"
              "ATTRIBUTES:\n"
              "INPUTS:\n"
              "  addr=00000008,  name=g1\n"
              "OUTPUTS:\n"
              "------------END-NET--------------\n\n"
              "------------BEG-NET--------------\n"
              "address=0000000b, width=1, type=18, ctype=|PO|GO\n"
              "id=0000000d,  name=y\n"
              "input_count=0,  output_count=1,  attr_count=0\n"
              "ATTRIBUTES:\n"
              "INPUTS:\n"
              "OUTPUTS:\n"
              "  addr=00000008,  name=g1\n"
              "------------END-NET--------------\n\n"
              "------------END-NETWORK----------\n\n");
    // Numbering restarts with each dump, and the listing state is untouched.
    EXPECT_EQ(dump(b.nw()), text);
    EXPECT_EQ(curlw, 7);
    EXPECT_EQ(nsep, '=');
}

TEST(Dump, AnonymousNetworkWithFaults)
{
    select_program(Program::event);
    NetBuild b("");
    b.input("a");
    b.output("y");
    gate* g1 = b.add(3, b.nets({"a"}), b.nets({"y"}), "g1", "not");
    b.add_fault(g1, 1, 2, 1);
    b.add_fault(g1, 0, 0, 0, "note");

    std::string text = dump(b.nw());
    EXPECT_TRUE(contains(text, "address=00000001,   id=00000000\n"
                               "gate_count=1,  net_count=2,  attr_count=0\n"))
        << text;
    EXPECT_TRUE(contains(text, "ATTRIBUTES:\nGATES:\n")) << text;
    EXPECT_TRUE(text.ends_with("FAULTS:\n"
                               "address=0000000b, next=0000000c, gate_addr=00000005, gate_name=g1\n"
                               "   dir=1(o), pos=2, type=1, ctype=SA0\n"
                               "   type2_addr=00000000, type2=\n"
                               "address=0000000c, next=00000000, gate_addr=00000005, gate_name=g1\n"
                               "   dir=0(i), pos=0, type=0, ctype=UNKNOWN\n"
                               "   type2_addr=0000000d, type2=note\n"
                               "------------END-NETWORK----------\n\n"))
        << text;
}

TEST(Dump, NoFaultsLineWithoutFaults)
{
    NetBuild b("top");
    EXPECT_FALSE(contains(dump(b.nw()), "FAULTS:"));
}

TEST(Dump, NetFlagText)
{
    struct Case {
        unsigned flags;
        const char* line;
    } cases[] = {
        {0, "width=1, type=0, ctype=\n"},
        {PO | ACTIVE_LOW, "width=1, type=130, ctype=|PO|ACTIVE_LOW\n"},
        {0x1ff, "width=1, type=511, ctype=|PI|PO|PIO|GI|GO|CZERO|CONE|ACTIVE_LOW|NO_CONNECT\n"},
    };
    for (const Case& c : cases) {
        NetBuild b("");
        net* n = b.wire("n", 1, c.flags);
        std::string text = capture([n](std::FILE* out) { dump_net(n, out); });
        EXPECT_TRUE(contains(text, c.line)) << text;
    }
}

// Word gates hold field texts, not nets; the dump shows the texts.
TEST(Dump, WordGateFields)
{
    select_program(Program::func);
    NetBuild b("pla");
    b.add_word("PLAWORD", codes().plaword, 1, {"1-0", "3"});
    std::string text = dump(b.nw());
    EXPECT_TRUE(contains(text, "id=00000000,  name=\n")) << text;
    EXPECT_TRUE(contains(text, "INPUTS:\n  addr=00000004,  name=1-0\n"
                               "OUTPUTS:\n  addr=00000005,  name=3\n"))
        << text;
    select_program(Program::event);
}

}  // namespace
