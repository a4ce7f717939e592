// Exact text and messages of the comparator, decoder and encoder.
#include <gtest/gtest.h>

#include "block_support.h"
#include "model/program.h"

namespace {

// Checks the generated C text and the messages of three blocks that share one bit order: the first
// pin of a one-bit list stands for the highest bit of the matching word, for inputs and outputs
// alike, so s0=1, s1=0 is code 2. A block that fails a count or width check yields empty text plus
// its messages. Capitals matter in those: the comparator writes "invalid" where the decoder and
// encoder write "Invalid".
class CoderBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(CoderBlocks, WritesExactText) { expect_block(GetParam()); }

// Order fixes the meaning: the first pin answers a<b, the second a==b and the third a>b.
const std::vector<BlockPin> lt_eq_gt = {{"lt", 1}, {"eq", 1}, {"gt", 1}};

// Separate outputs are set to idle first, so the if chain has to change just the one that holds. A
// three-bit output is 4 for less, 2 for equal and 1 for greater; active low, these become 7-4=3,
// 7-2=5 and 7-1=6. The first output's polarity is applied to the other two as well. A bit-list
// operand gets a temporary, while a word operand is masked in place. The trailing C_ field gives
// pins C names that differ from their plain names, to show which of the two a message uses.
const BlockCase comparator_cases[] = {
    {"eight-bit words, three outputs", {gt::COMPARATOR, {{"a", 8}, {"b", 8}}, lt_eq_gt},
     "   a &= 255;\n   b &= 255;\n   lt=0;\n   eq=0;\n   gt=0;\n"
     "   if ((long)a<(long)b) lt=1;\n   else if ((long)a>(long)b) gt=1;\n   else eq=1;\n"},
    {"active-low outputs judged by the first",
     {gt::COMPARATOR, {{"a", 32}, {"b", 32}}, {{"lt", 1, true}, {"eq", 1}, {"gt", 1}}},
     "   lt=1;\n   eq=1;\n   gt=1;\n"
     "   if ((long)a<(long)b) lt=0;\n   else if ((long)a>(long)b) gt=0;\n   else eq=0;\n"},
    {"bit lists into an active-low three-bit output",
     {gt::COMPARATOR, {{"a0", 1}, {"a1", 1}, {"b0", 1}, {"b1", 1}}, {{"o", 3, true}}},
     "   {\n      int x;\n      int y;\n      x = ((1&a0)<<1)|((1&a1)<<0);\n      y = ((1&b0)<<1)|((1&b1)<<0);\n"
     "      x &= 3;\n      y &= 3;\n"
     "      if ((long)x<(long)y) o=3;\n      else if ((long)x>(long)y) o=6;\n      else o=5;\n   }\n"},
    {"word A, bit-list B, three-bit output", {gt::COMPARATOR, {{"a", 2}, {"b0", 1}, {"b1", 1}}, {{"o", 3}}},
     "   {\n      int y;\n      y = ((1&b0)<<1)|((1&b1)<<0);\n      a &= 3;\n      y &= 3;\n"
     "      if ((long)a<(long)y) o=4;\n      else if ((long)a>(long)y) o=1;\n      else o=2;\n   }\n"},
    {"a constant operand is not masked in place", {gt::COMPARATOR, {{"1", 4}, {"b", 4}}, {{"o", 3}}},
     "   b &= 15;\n   if ((long)1<(long)b) o=4;\n   else if ((long)1>(long)b) o=1;\n   else o=2;\n"},
    {"one output of two bits", {gt::COMPARATOR, {{"a", 8}, {"b", 8}}, {{"o", 2}}}, "",
     "COMPARATOR g output o invalid width\n"},
    {"two outputs", {gt::COMPARATOR, {{"a", 8}, {"b", 8}}, {{"o", 1}, {"p", 1}}}, "",
     "COMPARATOR g invalid output count\n"},
    {"odd count of bits", {gt::COMPARATOR, bits("a", 3), lt_eq_gt}, "", "COMPARATOR g invalid input count\n"},
    {"words of differing widths, named by their C names",
     {gt::COMPARATOR, {{"a", 8}, {"b", 7}}, lt_eq_gt, {}, "C_"}, "", "COMPARATOR g input C_b invalid width\n"},
    {"wide output bit, named by its C name",
     {gt::COMPARATOR, {{"a", 8}, {"b", 8}}, {{"lt", 1}, {"eq", 2}, {"gt", 1}}, {}, "C_"},
     "", "COMPARATOR g output C_eq invalid width\n"},
};
INSTANTIATE_TEST_SUITE_P(Comparator, CoderBlocks, testing::ValuesIn(comparator_cases));

// One-bit outputs are set to idle before the switch, since a case sets one output and would leave
// an earlier choice standing. A word output uses a shift that keeps the same order: for a two-bit
// select, code 0 gives 1<<3, the top bit, and code 3 gives 1<<0. An active-low word is the
// complement of the whole shift. Two select bits need exactly four one-bit outputs or a four-bit
// word.
const BlockCase decoder_cases[] = {
    {"one-bit pins: code 3 selects the fourth (active-low) output",
     {gt::DECODER, bits("s", 2), {{"o0", 1}, {"o1", 1}, {"o2", 1}, {"o3", 1, true}}},
     "   o0 = 0;\n   o1 = 0;\n   o2 = 0;\n   o3 = 1;\n   switch (((1&s0)<<1)|((1&s1)<<0))\n   {\n"
     "      case 0: o0 = 1; break;\n      case 1: o1 = 1; break;\n      case 2: o2 = 1; break;\n"
     "      case 3: o3 = 0; break;\n   }\n"},
    {"word input, one-bit outputs", {gt::DECODER, {{"s", 2}}, bits("o", 4)},
     "   o0 = 0;\n   o1 = 0;\n   o2 = 0;\n   o3 = 0;\n   switch (3&s)\n   {\n"
     "      case 0: o0 = 1; break;\n      case 1: o1 = 1; break;\n      case 2: o2 = 1; break;\n"
     "      case 3: o3 = 1; break;\n   }\n"},
    {"bit inputs, active-low word output", {gt::DECODER, bits("s", 2), {{"o", 4, true}}},
     "   o = ~(1<<(3-(((1&s0)<<1)|((1&s1)<<0))));\n"},
    {"three-bit word to eight-bit word", {gt::DECODER, {{"s", 3}}, {{"o", 8}}}, "   o = (1<<(7-(7&s)));\n"},
    {"one-bit pins of the wrong counts", {gt::DECODER, bits("s", 2), bits("o", 3)}, "",
     "DECODER g Invalid input/output count\n"},
    {"every wide output is named", {gt::DECODER, {{"s", 2}}, {{"o0", 1}, {"o1", 2}, {"o2", 1}, {"o3", 2}}}, "",
     "DECODER g output o1 Invalid width\nDECODER g output o3 Invalid width\n"},
    {"word input, too few outputs", {gt::DECODER, {{"s", 2}}, bits("o", 3)}, "", "DECODER g Invalid output count\n"},
    {"wide select bit", {gt::DECODER, {{"s0", 1}, {"s1", 2}}, {{"o", 4}}}, "", "DECODER g input s1 Invalid width\n"},
    {"bit inputs, output too wide", {gt::DECODER, bits("s", 2), {{"o", 8}}}, "", "DECODER g Invalid output width\n"},
    {"word to word of the wrong width", {gt::DECODER, {{"s", 3}}, {{"o", 4}}}, "",
     "DECODER g Invalid input/output width\n"},
};
INSTANTIATE_TEST_SUITE_P(Decoder, CoderBlocks, testing::ValuesIn(decoder_cases));

// The if chain lets the first active input win when several are on. With one-bit outputs the code
// is the input's position counted from 1, cut to the output width: the third input gives 3, binary
// 11, and the fourth gives 4, whose low two bits are 00, the same as when none is on. A word input
// is tested from its top bit down: 8, 4, 2, 1. An active-low output bit is flipped by itself, so
// code 01 with o1 active low is written as o1 = 0, o0 = 0.
const BlockCase encoder_cases[] = {
    {"four one-bit inputs: codes 01, 10, 11, 00 and 00 when none",
     {gt::ENCODER, {{"i0", 1}, {"i1", 1, true}, {"i2", 1}, {"i3", 1}}, bits("o", 2)},
     "   if (i0) {o1 = 1;o0 = 0;}\n   else if (!i1) {o1 = 0;o0 = 1;}\n   else if (i2) {o1 = 1;o0 = 1;}\n"
     "   else if (i3) {o1 = 0;o0 = 0;}\n   else {o1 = 0;o0 = 0;}\n"},
    {"active-low word input, one active-low output bit", {gt::ENCODER, {{"i", 4, true}}, {{"o0", 1}, {"o1", 1, true}}},
     "   if ((i&8)==0) {o1 = 0;o0 = 0;}\n   else if ((i&4)==0) {o1 = 1;o0 = 1;}\n"
     "   else if ((i&2)==0) {o1 = 0;o0 = 1;}\n   else if ((i&1)==0) {o1 = 1;o0 = 0;}\n   else {o1 = 1;o0 = 0;}\n"},
    {"one-bit inputs, word output", {gt::ENCODER, {{"i0", 1}, {"i1", 1}, {"i2", 1, true}, {"i3", 1}}, {{"o", 2}}},
     "   if (i0) o = 1;\n   else if (i1) o = 2;\n   else if (!i2) o = ~3;\n   else if (i3) o = 4;\n   else o = 0;\n"},
    {"word to active-low word", {gt::ENCODER, {{"i", 4}}, {{"o", 2, true}}},
     "   if (i&8) o = 1;\n   else if (i&4) o = 2;\n   else if (i&2) o = 3;\n   else if (i&1) o = 4;\n"
     "   else o = ~0;\n"},
    {"one-bit pins of the wrong counts", {gt::ENCODER, bits("i", 3), bits("o", 2)}, "",
     "ENCODER g Invalid input/output count\n"},
    {"word input too wide for the outputs", {gt::ENCODER, {{"i", 8}}, bits("o", 2)}, "",
     "ENCODER g Invalid output count\n"},
    {"wide output bit", {gt::ENCODER, {{"i", 4}}, {{"o0", 1}, {"o1", 2}}}, "", "ENCODER g output o1 Invalid width\n"},
    {"three inputs for a two-bit code", {gt::ENCODER, bits("i", 3), {{"o", 2}}}, "",
     "ENCODER g Invalid output width\n"},
    {"wide input among bits", {gt::ENCODER, {{"i0", 1}, {"i1", 2}, {"i2", 1}, {"i3", 1}}, {{"o", 2}}}, "",
     "ENCODER g input i1 Invalid width\n"},
    {"word to word of the wrong width", {gt::ENCODER, {{"i", 8}}, {{"o", 2}}}, "",
     "ENCODER g Invalid input/output width\n"},
};
INSTANTIATE_TEST_SUITE_P(Encoder, CoderBlocks, testing::ValuesIn(encoder_cases));

}  // namespace
