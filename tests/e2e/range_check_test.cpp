// Numbers outside what a construct supports are description errors: one
// line naming the gate or net and the value, then "Specification error"
// and exit status 100, with no gate code written after a width error.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "support/run.h"

namespace {

// Which compilers a case is run through; func_only cases are skipped for cktevent.
enum class Programs { both, func_only };

// One faulty description and the complaint it must cause. width_error has a default, so entries
// may leave it out.
struct RangeCase {
    const char* name;
    Programs programs;
    const char* body;  // circuit "top" without its header and last "endcircuit"
    // Without the closing "Specification error" line, which the test adds. The RAM cases with an
    // invalid width expect their line twice, because both circuits declare the net.
    const char* message;
    bool width_error = false;  // found while declaring: no gate code at all
};

// A RAM lives in a memory circuit of its own, called from "top"; its
// address is `a`, declared `w` bits wide in both circuits.
#define RAM_WITH_ADDRESS_WIDTH(w)                                                                     \
    " inputs a, d, b\n outputs y\n wire a, width=" w "\n wire y, width=8\n wire d, width=8\n"         \
    "m: mem (a,d,b),y\n endcircuit\n"                                                                  \
    "mem: circuit\n inputs a, d, b\n outputs y\n wire a, width=" w "\n wire y, width=8\n wire d, width=8\n" \
    " ram (a,d,b),y\n"

// Several values are chosen to look valid once cut down to fewer bits: 65537 kept in 16 bits is 1,
// and pin 65536 would become pin 0. The message must therefore show the number as written.
// 2147483647 is the largest 32-bit int, so adding even one more control bit or position to it
// would overflow. In control=(32,carryin) the 32 bits fill the word and the carry-in would be the
// 33rd, so the message names carryin and not 32.
const RangeCase range_cases[] = {
    {"negative net width", Programs::both, " inputs a, b\n outputs y\n wire a, width=-1\n and (a,b),y\n",
     "NET a, invalid width -1\n"},
    {"zero net width", Programs::both, " inputs a, b\n outputs y\n wire a, width=0\n and (a,b),y\n",
     "NET a, invalid width 0\n"},
    {"net width past 16 bits", Programs::both, " inputs a, b\n outputs y\n wire y, width=65537\n and (a,b),y\n",
     "NET y, invalid width 65537\n"},
    {"net width that is no number", Programs::both,
     " inputs a, b\n outputs y\n wire b, width=wide\n and (a,b),y\n", "NET b, invalid width wide\n"},
    {"fault pin past 16 bits", Programs::both, " inputs a, b\n outputs y\ng: and (a,b),y\n fault g, i65536, sa0\n",
     "Gate g (Referenced in fault) has no pin i65536\n"},
    {"alu control count past a word", Programs::func_only,
     " inputs a, b, c\n outputs y\n wire a, width=4\n wire b, width=4\n wire y, width=4\n wire c, width=2\n"
     "u: alu (a,b,c),y,control=(2147483647,1),function=(0,add)\n",
     "ALU u control width out of range at 2147483647\n"},
    {"alu carry-in after a full control word", Programs::func_only,
     " inputs a, b, c\n outputs y\n wire a, width=4\n wire b, width=4\n wire y, width=4\n wire c, width=2\n"
     "u: alu (a,b,c),y,control=(2147483647,carryin),function=(0,add)\n",
     "ALU u control width out of range at 2147483647\n"},
    {"alu control total past a word", Programs::func_only,
     " inputs a, b, c\n outputs y\n wire a, width=4\n wire b, width=4\n wire y, width=4\n wire c, width=2\n"
     "u: alu (a,b,c),y,control=(32,carryin),function=(0,add)\n",
     "ALU u control width out of range at carryin\n"},
    {"distribute range end past any net", Programs::func_only,
     " inputs a\n outputs y, z\n wire a, width=8\n wire y, width=8\nd: distribute a,(y,z),position=(0-2147483647,1)\n",
     "Gate d position 0-2147483647 is out of range\n"},
    {"collect position past any net", Programs::func_only,
     " inputs a, b\n outputs y\n wire y, width=8\nk: collect (a,b),y,position=(2147483647,1)\n",
     "Gate k position 2147483647 is out of range\n"},
    {"collect position at the most negative int", Programs::func_only,
     " inputs a, b\n outputs y\n wire y, width=8\nk: collect (a,b),y,position=(0,-2147483648)\n",
     "Gate k position -2147483648 is out of range\n"},
    {"counter width past a word", Programs::func_only,
     " inputs a, b\n outputs y\n wire y, width=8\nn: counter (a,b),y,control=(count_up),width=33\n",
     "COUNTER n invalid width attribute 33\n"},
    {"ram address width of minus one", Programs::func_only, RAM_WITH_ADDRESS_WIDTH("-1"),
     "NET a, invalid width -1\nNET a, invalid width -1\n"},
    {"ram address width past 16 bits", Programs::func_only, RAM_WITH_ADDRESS_WIDTH("65535"),
     "NET a, invalid width 65535\nNET a, invalid width 65535\n"},
    {"ram address width at the most negative short", Programs::func_only, RAM_WITH_ADDRESS_WIDTH("-32768"),
     "NET a, invalid width -32768\nNET a, invalid width -32768\n"},
    {"ram address wider than a word", Programs::func_only, RAM_WITH_ADDRESS_WIDTH("40"),
     "Widths greater than 32 have not yet been implemented\n", true},
    {"collect output wider than a word", Programs::func_only,
     " inputs a, b\n outputs y\n wire y, width=40\nk: collect (a,b),y\n",
     "Widths greater than 32 have not yet been implemented\n", true},
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase. Without it a failure would show the bytes of the struct instead of the case's name.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base class; it ties the parameter type to the suite. The instances run as
// OutOfRange/RangeChecks, apart from the plain TEST below that uses the name RangeChecks.
class RangeChecks : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeChecks, ReportTheValueAndStop)
{
    const RangeCase& c = GetParam();
    // The final "endcircuit" closes whichever circuit is open last. In the RAM cases the body has
    // already closed "top", so it closes "mem".
    const std::string description =
        std::string("top: circuit\n") + c.body + " endcircuit\n";
    TempDir tmp;
    for (const char* program : {CKTFUNC_PATH, CKTEVENT_PATH}) {
        // The conversion to std::string makes this compare the characters; two char pointers would
        // compare addresses.
        const bool func = std::string(program) == CKTFUNC_PATH;
        if (!func && c.programs == Programs::func_only) continue;
        // Standard-input mode: the C text goes to standard output.
        RunResult r = run_program({program}, description, tmp.path());
        EXPECT_EQ(r.status, 100) << program;
        // Compared whole, so a second complaint or a stray warning fails the case too.
        EXPECT_EQ(r.err, std::string(c.message) + "Specification error\n") << program;
        if (c.width_error) {
            EXPECT_EQ(r.out.find("/* gate"), std::string::npos) << program << ": gate code written";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OutOfRange, RangeChecks, testing::ValuesIn(range_cases),
                         [](const testing::TestParamInfo<RangeCase>& info) {
                             // Googletest allows only letters, digits and underscores in a test
                             // name, so "negative net width" becomes "negative_net_width". Names
                             // must also stay unique after this: two cases that differ only in
                             // punctuation would clash.
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char may hold.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The widest values the constructs take still give C text.
TEST(RangeChecks, LimitsAreAccepted)
{
    TempDir tmp;
    // Positions 0-30 are 31 bits and fill p, and position 31 is the single bit of q, so all 32
    // bits of a are used. The counter's width of 32 is the last one accepted; 33 is refused in the
    // table above.
    const std::string func =
        "top: circuit\n inputs a, u, k\n outputs p, q, z\n wire a, width=32\n wire p, width=31\n"
        " wire z, width=32\n"
        "d: distribute a,(p,q),position=(0-30,31)\n"
        "n: counter (u,k),z,control=(count_up),width=32\n endcircuit\n";
    RunResult r = run_program({CKTFUNC_PATH}, func, tmp.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The event-driven simulator keeps one bit per net: the widest net is
    // refused by name and width rather than simulated as its lowest bit.
    const std::string event = "top: circuit\n inputs a\n outputs y\n wire y, width=32767\n buff a, y\n endcircuit\n";
    r = run_program({CKTEVENT_PATH}, event, tmp.path());
    EXPECT_EQ(r.status, 100) << r.err;
    EXPECT_EQ(r.err, "NW top, signal y (line 3) is 32767 bits wide: cktevent simulates one-bit nets, cktfunc simulates words\n");
}

}  // namespace
