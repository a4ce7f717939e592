// Exact text and messages of the register (all three phases) and the
// shifter.
#include <gtest/gtest.h>

#include "block_support.h"
#include "model/program.h"

namespace {

// Both tables run on this one fixture, so the shifter rows go through the same WritesExactText
// body and differ from the register rows only in their instantiation prefix.
class RegisterBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(RegisterBlocks, WritesExactText) { expect_block(GetParam()); }

// The declaration expected for a state of up to eight bits; the 32-bit row spells out its own with
// unsigned long. The number is 000001 because generate_block renumbers the names, and g is the
// name it gives the gate.
const char* const char_state = "unsigned char __C000001=0; /* g */\n";
// Pins that are acceptable in themselves, so a row using them draws messages only for its
// attributes or outputs. It has to stay above the table, whose initialization copies it.
const std::vector<BlockPin> d8_load_clock = {{"d", 8}, {"L", 1}, {"k", 1}};

// Pins are positional: data, load, one per control value as mentioned, serial, then clock; status
// outputs follow the data outputs. Clear and set head the else-if chain and ignore the clock; load
// and then shifts are gated by it. The right serial input enters bit 0 on a left shift, the left
// one the top bit on a right shift. Masks are 2^width-1: three bits need &7 after a left shift,
// while eight bits rely on unsigned char dropping the carry. One-bit data pins run from the top,
// so d0 of three lands at bit 2. Rows with a message expect no code.
const BlockCase register_cases[] = {
    {"clear, left, serial right, clocked: pins in order of mention",
     {gt::REGISTER, {{"d", 8}, {"L", 1}, {"c", 1}, {"l", 1}, {"sr", 1}, {"k", 1}}, {{"q", 8}},
      {{"control", {"clear", "left"}}, {"serial", {"right"}}}},
     std::string(char_state) + "      q = __C000001;\n" +
         "      if (c) __C000001 = 0;\n"
         "      else if (L&k) __C000001 = (d&255);\n"
         "      else if (l&k) __C000001 = (__C000001<<1)|(1&sr);\n"},
    {"unclocked four-bit word into bits, statuses, active-low load",
     {gt::REGISTER, {{"d", 4}, {"L", 1, true}, {"s", 1}, {"r", 1}, {"sl", 1}},
      {{"q0", 1}, {"q1", 1}, {"q2", 1}, {"q3", 1}, {"z", 1, true}, {"n", 1}},
      {{"control", {"set", "right"}},
       {"serial", {"left"}},
       {"status", {"all_zero", "all_ones"}},
       {"clock", {"yes", "no"}}}},
     std::string(char_state) +
         "      q0 = 1&(__C000001>>3);\n      q1 = 1&(__C000001>>2);\n      q2 = 1&(__C000001>>1);\n"
         "      q3 = 1&(__C000001>>0);\n"
         "      if (__C000001==0) z = 0; else z = 1;\n      if (__C000001==15) n = 1; else n = 0;\n"
         "      if (s) __C000001 = 15;\n"
         "      else if ((!L)) __C000001 = (d&15);\n"
         "      else if (r) __C000001 = (__C000001>>1)|((1&sl)<<3);\n"},
    {"32 bits: set with ~0, load without mask, active-low clock and clear",
     {gt::REGISTER, {{"d", 32}, {"L", 1}, {"c", 1, true}, {"s", 1}, {"l", 1}, {"k", 1, true}}, {{"q", 32}, {"n", 1}},
      {{"control", {"clear", "set", "left"}}, {"status", {"all_ones"}}}},
     "unsigned long __C000001=0; /* g */\n      q = __C000001;\n      if (__C000001==~0) n = 1; else n = 0;\n"
     "      if (!c) __C000001 = 0;\n"
     "      else if (s) __C000001 = ~0;\n"
     "      else if (L&!k) __C000001 = d;\n"
     "      else if (l&!k) __C000001 = (__C000001<<1);\n"},
    {"three-bit list: bits cut to one, shifts cut to the width",
     {gt::REGISTER, {{"d0", 1}, {"d1", 1}, {"d2", 1}, {"L", 1}, {"l", 1}, {"k", 1}}, {{"q", 3}},
      {{"control", {"left"}}}},
     std::string(char_state) + "      q = __C000001;\n" +
         "      if (L&k) __C000001 = ((1&d0)<<2)|((1&d1)<<1)|((1&d2)<<0);\n"
         "      else if (l&k) __C000001 = (__C000001<<1)&7;\n"},
    {"duplicate set: nothing in any phase",
     {gt::REGISTER, {{"d", 8}, {"L", 1}, {"s", 1}, {"k", 1}}, {{"q", 8}}, {{"control", {"set"}}, {"control", {"set"}}}},
     "", "REGISTER g duplicate control attribute set\n"},
    {"every attribute error",
     {gt::REGISTER, d8_load_clock, {{"q", 8}},
      {{"control", {"up"}}, {"serial", {"right", "right", "down"}}, {"status", {"all_ones", "all_ones", "odd"}},
       {"clock", {"maybe"}}, {"speed", {"1"}}}},
     "",
     "REGISTER g invalid control attribute up\nREGISTER g duplicate serial attribute right\n"
     "REGISTER g invalid serial attribute down\nREGISTER g duplicate status attribute all_ones\n"
     "REGISTER g invalid status attribute odd\nREGISTER g invalid clock attribute maybe\n"
     "REGISTER g invalid attribute speed\n"},
    {"no data input", {gt::REGISTER, {{"L", 1}, {"k", 1}}, {{"q", 8}}}, "", "REGISTER g invalid input count\n"},
    {"wide data bit and wide control",
     {gt::REGISTER, {{"d0", 1}, {"d1", 2}, {"L", 2}, {"k", 1}}, {{"q", 2}}}, "",
     "REGISTER g input d1 invalid width\nREGISTER g input L invalid width\n"},
    {"status without data output", {gt::REGISTER, d8_load_clock, {{"z", 1}}, {{"status", {"all_zero"}}}}, "",
     "REGISTER g invalid output count\n"},
    {"wide status output", {gt::REGISTER, d8_load_clock, {{"q", 8}, {"z", 2}}, {{"status", {"all_zero"}}}}, "",
     "REGISTER g output z invalid width\n"},
    {"output narrower than the data", {gt::REGISTER, d8_load_clock, {{"q", 4}}}, "",
     "REGISTER g input and output widths don't agree\n"},
};
// Rows are named by their index, as in Register/RegisterBlocks.WritesExactText/0, so inserting one
// renumbers those after it; the row's description appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(Register, RegisterBlocks, testing::ValuesIn(register_cases));

// Shared by the rows where the direction is not the point. Without rotate, right means an
// arithmetic shift, hence the (long) cast in their expected text.
const Attributes right_only = {{"control", {"right"}}};

// A 32-bit word is used as it is; a narrower one is masked before and after the shift, 0xff for
// eight bits. The constant word skips the first mask, because that line would assign to 0. A right
// rotation by 4 saves the low bits with mask 15, moves them up by 28 and ORs them into an unsigned
// shift, which brings in zeros. Unlike the register, a shifter with a message still writes its
// code; only the row without an output writes nothing. An unknown control value such as up passes
// silently here.
const BlockCase shifter_cases[] = {
    {"32-bit right rotation", {SHIFTER, {{"a", 32}, {"s", 5}}, {{"o", 32}}, {{"control", {"right", "rotate"}}}},
     "   {\n      unsigned long mask, temp;\n      mask = ~(-1 << s);\n      temp = (a & mask) << (32-s);\n"
     "      o = ((unsigned)a >> s) | temp;\n   }\n"},
    {"32-bit arithmetic right shift", {SHIFTER, {{"a", 32}, {"s", 5}}, {{"o", 32}}, right_only},
     "   {\n      o = ((long)a>>s);\n   }\n"},
    {"eight-bit left shift: masks", {SHIFTER, {{"a", 8}, {"s", 3}}, {{"o", 8}}, {{"control", {"left", "up"}}}},
     "   {\n      a = a&0xff;\n      o = (a << s);\n       o &= 0xff;\n   }\n"},
    {"eight-bit left rotation",
     {SHIFTER, {{"a", 8}, {"s", 3}}, {{"o", 8}}, {{"control", {"rotate"}}, {"control", {"left"}}}},
     "   {\n      unsigned long mask, temp;\n      a = a&0xff;\n      mask = (~(-1 << s)) << (32-s);\n"
     "      temp = (a & mask) >> (32-s);\n      o = (a << s) | temp;\n       o &= 0xff;\n   }\n"},
    {"constant word", {SHIFTER, {{"0", 8}, {"s", 3}}, {{"o", 8}}, {{"control", {"left"}}}},
     "   {\n      o = (0 << s);\n       o &= 0xff;\n   }\n"},
    {"both directions conflict, code still written",
     {SHIFTER, {{"a", 32}, {"s", 5}, {"t", 5}}, {{"o", 32}}, {{"control", {"right", "left"}}}},
     "   {\n      o = ((long)a>>s);\n   }\n", "SHIFTER g attributes are conflicted\n"},
    {"missing amount", {SHIFTER, {{"a", 32}}, {{"o", 32}}, right_only}, "   {\n      o = ((long)a>>);\n   }\n",
     "SHIFTER g invalid input count\n"},
    {"extra input", {SHIFTER, {{"a", 32}, {"s", 5}, {"t", 1}}, {{"o", 32}}, right_only},
     "   {\n      o = ((long)a>>s);\n   }\n", "SHIFTER g input t invalid width(not one)\n"},
    {"two outputs and differing widths", {SHIFTER, {{"a", 16}, {"s", 4}}, {{"o", 8}, {"p", 8}}, right_only},
     "   {\n      a = a&0xffff;\n      o = ((long)a>>s);\n       o &= 0xffff;\n   }\n",
     "SHIFTER g output p invalid width(must be one)\nSHIFTER g input and output widths do'nt agree\n"},
    {"no output: nothing written", {SHIFTER, {{"a", 8}, {"s", 3}}, {}, right_only}, "",
     "SHIFTER g output  invalid width\n"},
};
// The full suite name is Shifter/RegisterBlocks, so a filter of Shifter.* selects the plain tests
// below and not these rows.
INSTANTIATE_TEST_SUITE_P(Shifter, RegisterBlocks, testing::ValuesIn(shifter_cases));

// This case cannot be a table row: expect_block demands cktbad whenever there is a message, and
// here a message is written while cktbad stays 0.
TEST(Shifter, NoDirectionIsOnlyAWarning)
{
    // The block has no amount pin either, yet no message about the input count is expected.
    BlockText got = generate_block({SHIFTER, {{"a", 8}}, {{"o", 8}}});
    // Only the two masking lines remain, since without a direction no shift statement is written.
    EXPECT_EQ(got.code, "   {\n      a = a&0xff;\n       o &= 0xff;\n   }\n");
    EXPECT_EQ(got.err, "SHIFTER g no attribute is selected\n");
    EXPECT_EQ(got.bad, 0);
}

// SHIFTER and RAM are constants written by hand in block_support.h; if they drifted from the
// program's own codes, the block cases would build gates of another type.
TEST(Shifter, TypeCodesOfTheTests)
{
    // The codes depend on the selected program, and this test does not go through fresh_run, so it
    // selects cktfunc itself.
    select_program(Program::func);
    EXPECT_EQ(codes().shifter, SHIFTER);
    EXPECT_EQ(codes().ram, RAM);
}

}  // namespace
