// Names, identifier codes and the header of the waveform dump.
#include <gtest/gtest.h>

#include <set>

#include "cgen/vcd.h"

namespace {

TEST(VcdText, NamesVcdCannotHoldAreEscaped)
{
    struct {
        std::string name, safe;
    } cases[] = {
        {"sum", "sum"},
        {"a b", "a%20b"},
        {"tab\there", "tab%09here"},
        {"new\nline", "new%0Aline"},
        {"50%", "50%25"},
        {"back\\slash", "back%5Cslash"},
        {"$end", "%24end"},
        {"a$b", "a$b"},
        {"", "%"},
        {std::string("nul\0x", 5), "nul%00x"},
        {"\x7f\xff", "%7F%FF"},
        {"[3]*-_", "[3]*-_"},
    };
    for (const auto& c : cases) EXPECT_EQ(cgen::vcd_safe_name(c.name), c.safe) << c.name;
}

TEST(VcdText, IdentifierCodesArePrintableAndDistinct)
{
    std::set<std::string> seen;
    for (int i = 0; i < 94 * 94 + 10; ++i) {
        std::string code = cgen::vcd_code(i);
        for (char c : code) ASSERT_TRUE(c >= '!' && c <= '~') << i;
        ASSERT_TRUE(seen.insert(code).second) << i;
    }
    EXPECT_EQ(cgen::vcd_code(0), "!");
    EXPECT_EQ(cgen::vcd_code(93), "~");
    EXPECT_EQ(cgen::vcd_code(94), "!\"");
}

// Prefixes become nested scopes in order of first use; the active-low
// suffix is part of the variable name; the top name is made safe.
TEST(VcdText, HeaderNestsScopesByPrefix)
{
    std::vector<cgen::VcdSignal> signals = {
        {"a", 1}, {"h1.s", 1}, {"h2.g.t", 4}, {"h1.en.l", 1}, {"e.L", 1}, {"x y.z", 32},
    };
    EXPECT_EQ(cgen::vcd_header("cktfunc", "my top", signals),
              "$version\n   cktfunc simulator of my%20top\n$end\n"
              "$timescale 1ns $end\n"
              "$scope module my%20top $end\n"
              "$var wire 1 ! a $end\n"
              "$var wire 1 % e.L $end\n"
              "$scope module h1 $end\n"
              "$var wire 1 \" s $end\n"
              "$var wire 1 $ en.l $end\n"
              "$upscope $end\n"
              "$scope module h2 $end\n"
              "$scope module g $end\n"
              "$var wire 4 # t $end\n"
              "$upscope $end\n"
              "$upscope $end\n"
              "$scope module x%20y $end\n"
              "$var wire 32 & z $end\n"
              "$upscope $end\n"
              "$upscope $end\n"
              "$enddefinitions $end\n");
}

}  // namespace
