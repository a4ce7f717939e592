// Exact text and messages of the multiplexer and demultiplexer.
#include <gtest/gtest.h>

#include "block_support.h"
#include "model/program.h"

namespace {

// Checks blocks that steer data by a select value, given either as one word or as a list of
// one-bit pins with the highest bit first. Data pins come before select pins in the input list.
// The expected text is put together from small helpers: a switch header that opens the brace, then
// cases(), which writes the numbered branches and closes it.
class MuxBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(MuxBlocks, WritesExactText) { expect_block(GetParam()); }

// "      case k: <line k>\n" for k = 0 .. count-1, then the closing brace.
std::string cases(int count, std::string (*line)(int))
{
    std::string text;
    // The line argument is a plain function pointer, so a row can pass a named function or a
    // lambda without captures; one with captures would not convert.
    for (int k = 0; k < count; ++k) text += "      case " + std::to_string(k) + ": " + line(k) + " break;\n";
    return text + "   }\n";
}
std::string copy_d(int k) { return "o = d" + std::to_string(k) + ";"; }

// Switch header for two select bits, with s0 as the high one: s0=1, s1=0 selects case 2. It leaves
// the brace open for cases() to close.
const std::string two_select_bits = "   switch (((1&s0)<<1)|((1&s1)<<0))\n   {\n";
// Joins two pin lists, keeping their order. The first is taken by value, so appending does not
// change the caller's list.
std::vector<BlockPin> with(std::vector<BlockPin> pins, const std::vector<BlockPin>& more)
{
    pins.insert(pins.end(), more.begin(), more.end());
    return pins;
}

// With separate data pins, case k copies dk. With one data word the order is that of a bit list,
// so case k takes the bit at width-1-k: for eight bits, case 2 reads d>>5. The word must then be
// as wide as the number of select values, which is why six bits are refused. A lone one-bit select
// is written as a bit list, not as a masked word. The number ending a count message tells the
// different count checks apart, while the one in "input 1 invalid width" is the pin's position
// counted from 0.
const BlockCase mux_cases[] = {
    {"one-bit: four data bits and two select bits", {gt::MUX, with(bits("d", 4), bits("s", 2)), {{"o", 1}}},
     two_select_bits + cases(4, copy_d)},
    {"one-bit with five inputs", {gt::MUX, bits("d", 5), {{"o", 1}}}, "", "MUX g Invalid input count 2\n"},
    {"bit of an eight-bit word by a select word: case 0 takes bit 7",
     {gt::MUX, {{"d", 8}, {"s", 3}}, {{"o", 1}}},
     "   switch (s&7)\n   {\n" + cases(8, [](int k) { return "o = 1&(d>>" + std::to_string(7 - k) + ");"; })},
    {"bit of a four-bit word by select bits", {gt::MUX, {{"d", 4}, {"s0", 1}, {"s1", 1}}, {{"o", 1}}},
     two_select_bits + cases(4, [](int k) { return "o = 1&(d>>" + std::to_string(3 - k) + ");"; })},
    {"bit of a six-bit word", {gt::MUX, {{"d", 6}, {"s", 3}}, {{"o", 1}}}, "",
     "MUX g Invalid input or control width\n"},
    {"select word of the wrong width", {gt::MUX, {{"d", 8}, {"s", 2}}, {{"o", 1}}}, "",
     "MUX g input 1 invalid width\n"},
    {"too few select bits", {gt::MUX, {{"d", 8}, {"s0", 1}, {"s1", 1}}, {{"o", 1}}}, "",
     "MUX g invalid input count 3\n"},
    {"wide select bit", {gt::MUX, {{"d", 4}, {"s0", 1}, {"s1", 2}}, {{"o", 1}}}, "", "MUX g input 2 invalid width\n"},
    {"four eight-bit words by a two-bit select word",
     {gt::MUX, {{"d0", 8}, {"d1", 8}, {"d2", 8}, {"d3", 8}, {"s", 2}}, {{"o", 8}}},
     "   switch (s&3)\n   {\n" + cases(4, copy_d)},
    {"two words by a select bit", {gt::MUX, {{"d0", 8}, {"d1", 8}, {"s", 1}}, {{"o", 8}}},
     "   switch (((1&s)<<0))\n   {\n" + cases(2, copy_d)},
    {"select bits, narrow output", {gt::MUX, {{"d0", 8}, {"d1", 8}, {"s", 1}}, {{"o", 4}}}, "",
     "MUX g Invalid output width\n"},
    {"select bits, three data words", {gt::MUX, {{"d0", 8}, {"d1", 8}, {"d2", 8}, {"s", 1}}, {{"o", 8}}}, "",
     "MUX g Invalid input count 4\n"},
    {"select bits, narrow data word", {gt::MUX, {{"d0", 8}, {"d1", 4}, {"s", 1}}, {{"o", 8}}}, "",
     "MUX g input d1 Invalid width\n"},
    {"select word, three data words", {gt::MUX, {{"d0", 8}, {"d1", 8}, {"d2", 8}, {"s", 2}}, {{"o", 8}}}, "",
     "MUX g Invalid input count 5\n"},
    {"select word, narrow data words", {gt::MUX, {{"d0", 8}, {"d1", 4}, {"d2", 8}, {"d3", 4}, {"s", 2}}, {{"o", 8}}},
     "", "MUX g input d1 Invalid width\nMUX g input d3 Invalid width\n"},
    {"one input", {gt::MUX, {{"d", 8}}, {{"o", 8}}}, "", "MUX g Invalid input count 1\n"},
    {"two outputs", {gt::MUX, bits("d", 3), bits("o", 2)}, "", "MUX g Invalid output count\n"},
};
INSTANTIATE_TEST_SUITE_P(Mux, MuxBlocks, testing::ValuesIn(mux_cases));

// Idle state of four active-high outputs, written before the switch because a case sets just the
// selected one.
const std::string four_low = "   o0 = 0;\n   o1 = 0;\n   o2 = 0;\n   o3 = 0;\n";
std::string route_d(int k) { return "o" + std::to_string(k) + " = d;"; }

// One-bit outputs get the data in the selected case. Active-low data is inverted on the way, but
// into an active-low output the two inversions cancel and plain d is copied. A word output shifts
// the data bit instead: with four bits, code 2 shifts by 3-2=1. When data and word are both active
// low, d=0 with code 0 gives 1<<3=8, and the complement leaves the top bit low and the other three
// high.
const BlockCase demux_cases[] = {
    {"one-bit: two select bits, code 2 drives the third output",
     {gt::DEMUX, with({{"d", 1}}, bits("s", 2)), bits("o", 4)}, four_low + two_select_bits + cases(4, route_d)},
    {"active-low data: complemented except into an active-low output",
     {gt::DEMUX, {{"d", 1, true}, {"s", 1}}, {{"o0", 1}, {"o1", 1, true}}},
     "   o0 = 0;\n   o1 = 1;\n   switch (((1&s)<<0))\n   {\n      case 0: o0 = !d; break;\n"
     "      case 1: o1 = d; break;\n   }\n"},
    {"select word, one-bit outputs", {gt::DEMUX, {{"d", 1}, {"s", 2}}, bits("o", 4)},
     four_low + "   switch (3&s)\n   {\n" + cases(4, route_d)},
    {"select bits into a four-bit word", {gt::DEMUX, with({{"d", 1}}, bits("s", 2)), {{"o", 4}}},
     "   o = ((1&d)<<(3-(((1&s0)<<1)|((1&s1)<<0))));\n"},
    {"select word into a four-bit word", {gt::DEMUX, {{"d", 1}, {"s", 2}}, {{"o", 4}}},
     "   o = ((1&d)<<(3-(3&s)));\n"},
    {"active-low data into an active-low word", {gt::DEMUX, {{"d", 1, true}, {"s", 2}}, {{"o", 4, true}}},
     "   o = ~((!(1&d))<<(3-(3&s)));\n"},
    {"one-bit pins of the wrong counts", {gt::DEMUX, bits("d", 3), bits("o", 3)}, "",
     "DEMUX g Invalid input/output count\n"},
    {"wide output bit", {gt::DEMUX, {{"d", 1}, {"s", 1}}, {{"o0", 1}, {"o1", 2}}}, "",
     "DEMUX g output o1 Invalid width\n"},
    {"wide data into one-bit outputs", {gt::DEMUX, {{"d", 2}, {"s", 2}}, bits("o", 4)}, "",
     "DEMUX g input d Invalid width\n"},
    {"select word, three outputs", {gt::DEMUX, {{"d", 1}, {"s", 2}}, bits("o", 3)}, "",
     "DEMUX g Invalid output count\n"},
    {"wide select bit", {gt::DEMUX, {{"d", 1}, {"s0", 1}, {"s1", 2}}, {{"o", 4}}}, "",
     "DEMUX g input s1 Invalid width\n"},
    {"select bits into a word too wide", {gt::DEMUX, with({{"d", 1}}, bits("s", 2)), {{"o", 8}}}, "",
     "DEMUX g Invalid output width\n"},
    {"wide data into a word", {gt::DEMUX, {{"d", 2}, {"s", 2}}, {{"o", 4}}}, "", "DEMUX g input d invalid width\n"},
    {"select word into a word too narrow", {gt::DEMUX, {{"d", 1}, {"s", 3}}, {{"o", 4}}}, "",
     "DEMUX g Invalid input/output width\n"},
    {"one input", {gt::DEMUX, {{"d", 1}}, bits("o", 2)}, "", "DEMUX g Invalid input count\n"},
};
INSTANTIATE_TEST_SUITE_P(Demux, MuxBlocks, testing::ValuesIn(demux_cases));

}  // namespace
