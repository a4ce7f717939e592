// Exact text (all three phases) and messages of the counter.
#include <gtest/gtest.h>

#include "block_support.h"
#include "model/program.h"

namespace {

// Checks the counter's text as three parts joined in order: the state variable, the outputs read
// from it, then the update. The outputs therefore show the count from before the current step.
// Inputs come in a fixed order (load data, clear, set, load, count up, count down, clock), and the
// update tests the controls in that same order, so clear beats set and set beats load. A counter
// with an error writes none of the three parts, not even its declaration.
class CounterBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(CounterBlocks, WritesExactText) { expect_block(GetParam()); }

// State declaration expected for the four-bit and eight-bit counters; the 32-bit row spells out
// its own, with unsigned long. The count starts at 0, and the block's name g goes into the
// trailing comment.
const char* const char_state = "unsigned char __C000001=0; /* g */\n";

// Binary counts wrap by mask (at width 4, 15+1=16 becomes 0); decade counts wrap by comparison, 9
// to 0 going up and 0 to 9 going down. In the decade lines the first else belongs to the inner if,
// so a low k leaves the count alone. Clear and set act without the clock, while load and counting
// are combined with it. For a decade counter, set and all_ones mean 9. Width text is read as
// decimal: 08 is eight, while 0x8 and 0 are refused. Attribute errors are gathered in one run, and
// a refused width still makes the next one a duplicate.
const BlockCase counter_cases[] = {
    {"decade without width: four bits, all_ones at 9 or more",
     {gt::COUNTER, {{"k", 1}}, {{"q", 4}, {"n", 1}}, {{"type", {"decade"}}, {"status", {"all_ones"}}}},
     std::string(char_state) + "      q = __C000001;\n      if (__C000001>=9) n = 1; else n = 0;\n" +
         "      if (k) if (__C000001<9) __C000001 = __C000001+1; else __C000001 = 0;\n"},
    {"free-running with a clock", {gt::COUNTER, {{"k", 1}}, {{"q", 4}}, {{"width", {"4"}}}},
     std::string(char_state) + "      q = __C000001;\n      if (k) __C000001 = (__C000001+1)&0xf;\n"},
    {"no data outputs, width 08, unclocked",
     {gt::COUNTER, {{"c", 1}}, {{"z", 1}},
      {{"dataout", {"no"}}, {"status", {"all_zero"}}, {"width", {"08"}}, {"control", {"clear"}}, {"clock", {"no"}}}},
     std::string(char_state) + "      if (__C000001==0) z = 1; else z = 0;\n" +
         "      if (c) __C000001 = 0;\n      else __C000001 = (__C000001+1)&0xff;\n"},
    {"binary with every control, active-low clear and clock",
     {gt::COUNTER, {{"d", 8}, {"c", 1, true}, {"s", 1}, {"L", 1}, {"u", 1}, {"dn", 1}, {"k", 1, true}},
      {{"q", 8}, {"z", 1}, {"n", 1, true}},
      {{"control", {"clear", "set", "load"}},
       {"control", {"count_up", "count_down"}},
       {"status", {"all_zero", "all_ones"}}}},
     std::string(char_state) +
         "      q = __C000001;\n      if (__C000001==0) z = 1; else z = 0;\n"
         "      if (__C000001==255) n = 0; else n = 1;\n"
         "      if (!c) __C000001 = 0;\n"
         "      else if (s) __C000001 = 255;\n"
         "      else if (L&!k) __C000001 = (d&255);\n"
         "      else if (u&!k) __C000001 = (__C000001+1)&0xff;\n"
         "      else if (dn&!k) __C000001 = (__C000001-1)&0xff;\n"},
    {"decade, bit-list load, active-low up, unclocked",
     {gt::COUNTER, {{"d0", 1}, {"d1", 1}, {"d2", 1}, {"d3", 1}, {"s", 1}, {"L", 1}, {"u", 1, true}, {"dn", 1}},
      {{"q0", 1}, {"q1", 1}, {"q2", 1}, {"q3", 1}},
      {{"type", {"decade"}}, {"clock", {"no"}}, {"control", {"set", "load", "count_up", "count_down"}}}},
     std::string(char_state) +
         "      q0 = 1&(__C000001>>3);\n      q1 = 1&(__C000001>>2);\n      q2 = 1&(__C000001>>1);\n"
         "      q3 = 1&(__C000001>>0);\n"
         "      if (s) __C000001 = 9;\n"
         "      else if (L) __C000001 = ((1&d0)<<3)|((1&d1)<<2)|((1&d2)<<1)|((1&d3)<<0);\n"
         "      else if ((!u)) if (__C000001<9) __C000001 = __C000001+1; else __C000001 = 0;\n"
         "      else if (dn) if (__C000001>0) __C000001 = __C000001-1; else __C000001 = 9;\n"},
    {"32 bits: ~0 and no masks",
     {gt::COUNTER, {{"s", 1}, {"u", 1}, {"dn", 1}, {"k", 1}}, {{"q", 32}, {"n", 1}},
      {{"control", {"set", "count_up", "count_down"}}, {"status", {"all_ones"}}}},
     "unsigned long __C000001=0; /* g */\n      q = __C000001;\n      if (__C000001==~0) n = 1; else n = 0;\n"
     "      if (s) __C000001 = ~0;\n      else if (u&k) __C000001 = __C000001+1;\n"
     "      else if (dn&k) __C000001 = __C000001-1;\n"},
    {"decade of width 8", {gt::COUNTER, {{"k", 1}}, {{"q", 8}}, {{"type", {"decade"}}, {"width", {"8"}}}}, "",
     "COUNTER g decade counter must have width 4\n"},
    {"width 0x8", {gt::COUNTER, {{"k", 1}}, {{"q", 8}}, {{"width", {"0x8"}}}}, "",
     "COUNTER g invalid width attribute 0x8\n"},
    {"width 0", {gt::COUNTER, {{"k", 1}}, {{"q", 8}}, {{"width", {"0"}}}}, "", "COUNTER g invalid width attribute 0\n"},
    {"every attribute error",
     {gt::COUNTER, {{"k", 1}}, {{"q", 4}},
      {{"control", {"up", "clear", "clear"}},
       {"status", {"odd"}},
       {"clock", {"maybe"}},
       {"dataout", {"perhaps"}},
       {"type", {"decade", "binary"}},
       {"type", {"octal"}},
       {"width", {"4", "5"}},
       {"width", {"4"}},
       {"speed", {"1"}}}},
     "",
     "COUNTER g invalid control attribute up\nCOUNTER g duplicate control attribute clear\n"
     "COUNTER g invalid status attribute odd\nCOUNTER g invalid clock attribute maybe\n"
     "COUNTER g invalid dataout attribute perhaps\nCOUNTER g duplicate type attribute binary\n"
     "COUNTER g invalid type attribute octal\nCOUNTER g invalid width attribute 4\n"
     "COUNTER g duplicate width attribute 4\nCOUNTER g invalid attribute speed\n"},
    {"free-running without clock has no inputs", {gt::COUNTER, {}, {{"q", 4}}, {{"width", {"4"}}, {"clock", {"no"}}}},
     "", "COUNTER g has no inputs\n"},
    {"load without data", {gt::COUNTER, {{"L", 1}, {"k", 1}}, {{"q", 4}}, {{"control", {"load"}}}}, "",
     "COUNTER g invalid input count\n"},
    {"extra input without load", {gt::COUNTER, {{"d", 4}, {"k", 1}}, {{"q", 4}}}, "",
     "COUNTER g invalid input count\n"},
    {"wide control", {gt::COUNTER, {{"u", 2}, {"k", 1}}, {{"q", 4}}, {{"control", {"count_up"}}}}, "",
     "COUNTER g input u invalid width\n"},
    {"load data against the declared width",
     {gt::COUNTER, {{"d", 8}, {"L", 1}, {"k", 1}}, {{"q", 8}}, {{"control", {"load"}}, {"width", {"4"}}}}, "",
     "COUNTER g input width does not match declared width\n"},
    {"output against the declared width", {gt::COUNTER, {{"k", 1}}, {{"q", 8}}, {{"width", {"4"}}}}, "",
     "COUNTER g output width does not match declared width\n"},
    {"status without data output", {gt::COUNTER, {{"k", 1}}, {{"z", 1}}, {{"status", {"all_zero"}}}}, "",
     "COUNTER g invalid output count\n"},
    {"load wider than the output",
     {gt::COUNTER, {{"d", 8}, {"L", 1}, {"k", 1}}, {{"q", 4}}, {{"control", {"load"}}}}, "",
     "COUNTER g input and output widths don't agree\n"},
    {"no width anywhere", {gt::COUNTER, {{"k", 1}}, {{"z", 1}}, {{"dataout", {"no"}}, {"status", {"all_zero"}}}}, "",
     "COUNTER g cannot determine width\n"},
    {"no outputs", {gt::COUNTER, {{"k", 1}}, {}, {{"dataout", {"no"}}, {"width", {"4"}}}}, "",
     "COUNTER g has no outputs\n"},
};
// The width is taken from the attribute or from the data pins, and those that are given must
// agree. With dataout set to no, no load data and no width attribute, there is nothing to take it
// from, which is the row that ends in "cannot determine width".
INSTANTIATE_TEST_SUITE_P(Counter, CounterBlocks, testing::ValuesIn(counter_cases));

}  // namespace
