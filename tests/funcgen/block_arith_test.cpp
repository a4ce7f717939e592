// Exact text and messages of the adder, multiplier and divider.
#include <gtest/gtest.h>

#include "block_support.h"
#include "model/program.h"

namespace {

// Turns each table row into one block, generates its C code and compares both the code and the
// error text with the row. A row gives a title, the block (kind, inputs, outputs, attributes), the
// expected code and, where errors are due, the expected messages. An empty code string with
// messages means the block was refused; code together with messages means the complaint did not
// stop it. Pin order matters: in a list of one-bit pins the first is the most significant bit.
class ArithBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(ArithBlocks, WritesExactText) { expect_block(GetParam()); }

// Valid operands for rows whose error lies in the outputs. It must stand above the tables that use
// it, because objects in one source file are initialised in the order they are defined.
const std::vector<BlockPin> words8 = {{"a", 8}, {"b", 8}};

// Carry out is worked out after the sum is masked: 200+100=300 becomes 44, and 44 < 200 sets co.
// Carry in is a second addition with its own test, since 255+0 leaves co at 0 and adding ci then
// wraps s to 0, which has to set co. One-bit operands are first packed into __x or __y, and
// one-bit sums are unpacked from __z, so 5+6=11 gives s0 to s3 the values 1, 0, 1, 1. A constant
// such as 0 gets no mask statement because it can't be assigned to.
const BlockCase adder_cases[] = {
    {"eight-bit words with carry in and out",
     {gt::ADDER, {{"a", 8}, {"b", 8}, {"ci", 1}}, {{"s", 8}, {"co", 1}}, {{"carry", {"in", "out"}}}},
     "   a &= 255;\n"
     "   b &= 255;\n"
     "   s=a+b;\n"
     "   s &= 255;\n"
     "   if (s < a || s < b) co = 1; else co = 0;\n"
     "   s=s+(ci&1);\n"
     "   s &= 255;\n"
     "   if (s == 0 && (ci&1) == 1) co = 1;\n"},
    {"a constant word operand is not masked in place", {gt::ADDER, {{"a", 8}, {"0", 8}}, {{"s", 8}}},
     "   a &= 255;\n   s=a+0;\n   s &= 255;\n"},
    {"32-bit words: no masks", {gt::ADDER, {{"a", 32}, {"b", 32}}, {{"s", 32}}}, "   s=a+b;\n"},
    {"32-bit carry in: no mask after it",
     {gt::ADDER, {{"a", 32}, {"b", 32}, {"ci", 1}}, {{"s", 32}}, {{"carry", {"in"}}}},
     "   s=a+b;\n   s=s+(ci&1);\n"},
    {"four-bit words into one-bit sums",
     {gt::ADDER, {{"a", 4}, {"b", 4}}, bits("s", 4)},
     "   {\n"
     "      unsigned long __z;\n"
     "      a &= 15;\n"
     "      b &= 15;\n"
     "      __z=a+b;\n"
     "      __z &= 15;\n"
     "      s0 = ((__z>>3)&1);      s1 = ((__z>>2)&1);      s2 = ((__z>>1)&1);      s3 = ((__z>>0)&1);   }\n"},
    {"one-bit operands are bit lists of one",
     {gt::ADDER, {{"a", 1}, {"b", 1}}, {{"s", 1}}},
     "   {\n"
     "      unsigned long __x;\n"
     "      unsigned long __y;\n"
     "      __x = ((1&a)<<0);\n"
     "      __y = ((1&b)<<0);\n"
     "      __x &= 1;\n"
     "      __y &= 1;\n"
     "      s=__x+__y;\n"
     "      s &= 1;\n"
     "   }\n"},
    {"bit-list A, word B, carry in",
     {gt::ADDER, {{"a0", 1}, {"a1", 1}, {"a2", 1}, {"b", 3}, {"ci", 1}}, {{"s", 3}}, {{"carry", {"in"}}}},
     "   {\n"
     "      unsigned long __x;\n"
     "      __x = ((1&a0)<<2)|((1&a1)<<1)|((1&a2)<<0);\n"
     "      __x &= 7;\n"
     "      b &= 7;\n"
     "      s=__x+b;\n"
     "      s &= 7;\n"
     "      s=s+(ci&1);\n"
     "      s &= 7;\n"
     "   }\n"},
    {"duplicate carry in is reported and the pins still checked",
     {gt::ADDER, {{"a", 8}, {"b", 8}}, {{"s", 8}}, {{"carry", {"in"}}, {"carry", {"in"}}}},
     "", "ADDER g duplicate carry in attribute\nADDER g invalid input count\n"},
    {"attribute errors alone still leave the code",
     {gt::ADDER, {{"a", 2}, {"b", 2}}, {{"s", 2}, {"co", 1}}, {{"carry", {"out", "up", "out"}}, {"speed", {"fast"}}}},
     "   a &= 3;\n   b &= 3;\n   s=a+b;\n   s &= 3;\n   if (s < a || s < b) co = 1; else co = 0;\n",
     "ADDER g invalid carry attribute up\nADDER g duplicate carry out attribute\nADDER g invalid attribute speed\n"},
    {"words of differing widths", {gt::ADDER, {{"a", 8}, {"b", 4}}, {{"s", 8}}}, "",
     "ADDER g input b invalid width\n"},
    {"every wide bit of a bit list is named",
     {gt::ADDER, {{"a0", 1}, {"a1", 2}, {"a2", 2}, {"b", 3}}, {{"s", 3}}}, "",
     "ADDER g input a1 invalid width\nADDER g input a2 invalid width\n"},
    {"wide carry input", {gt::ADDER, {{"a", 4}, {"b", 4}, {"ci", 4}}, {{"s", 4}}, {{"carry", {"in"}}}}, "",
     "ADDER g input ci invalid width\n"},
    {"odd count of bit-list inputs", {gt::ADDER, bits("a", 3), {{"s", 1}}}, "", "ADDER g invalid input count\n"},
    {"sum word of the wrong width and a wide carry out",
     {gt::ADDER, words8, {{"s", 4}, {"co", 2}}, {{"carry", {"out"}}}}, "",
     "ADDER g output co invalid width\nADDER g output s invalid width\n"},
    {"sum bits of the wrong count", {gt::ADDER, words8, bits("s", 7)}, "", "ADDER g invalid output count\n"},
};
INSTANTIATE_TEST_SUITE_P(Adder, ArithBlocks, testing::ValuesIn(adder_cases));

// Opening brace and declarations shared by the multiplier and divider rows, which close the brace
// themselves. The adder rows can't use it, as they declare just the temporaries they need. It is
// wrapped in std::string there because two C strings can't be joined with +.
const char* const temporaries =
    "   {\n"
    "      unsigned long __x;\n"
    "      unsigned long __y;\n"
    "      unsigned long __z;\n";

// A product needs twice the operand width, so operands stop at 16 bits and the words8 rows would
// need 16 bits of output. With two-bit operands 3*3=9 is binary 1001, which sets p0 and p3. For a
// 32-bit product the separate mask of __z is left out, and the output mask is printed as -1, which
// has its bits all set and changes nothing. An unknown attribute is reported without stopping the
// code.
const BlockCase multiplier_cases[] = {
    {"16-bit words into one 32-bit product: no mask on the product",
     {gt::MULTIPLIER, {{"a", 16}, {"b", 16}}, {{"p", 32}}},
     std::string(temporaries) +
         "\n      __x = ((65535&a)<<0);\n"
         "      __y = ((65535&b)<<0);\n"
         "      __x &= 65535;\n"
         "      __y &= 65535;\n"
         "      __z=__x*__y;\n"
         "      p = ((__z>>0)&-1);\n   }\n"},
    {"bit lists into one-bit outputs keep the full product",
     {gt::MULTIPLIER, {{"a0", 1}, {"a1", 1}, {"b0", 1}, {"b1", 1}}, bits("p", 4)},
     std::string(temporaries) +
         "\n      __x = ((1&a0)<<1)|((1&a1)<<0);\n"
         "      __y = ((1&b0)<<1)|((1&b1)<<0);\n"
         "      __x &= 3;\n"
         "      __y &= 3;\n"
         "      __z=__x*__y;\n"
         "      __z &= 15;\n"
         "      p0 = ((__z>>3)&1); p1 = ((__z>>2)&1); p2 = ((__z>>1)&1); p3 = ((__z>>0)&1);\n   }\n"},
    {"carry attribute", {gt::MULTIPLIER, {{"a", 2}, {"b", 2}}, {{"p", 4}}, {{"carry", {"in"}}}},
     std::string(temporaries) +
         "\n      __x = ((3&a)<<0);\n      __y = ((3&b)<<0);\n      __x &= 3;\n      __y &= 3;\n"
         "      __z=__x*__y;\n      __z &= 15;\n      p = ((__z>>0)&15);\n   }\n",
     "MULTIPLIER g invalid attribute carry\n"},
    {"operands over 16 bits", {gt::MULTIPLIER, {{"a", 17}, {"b", 17}}, {{"p", 32}}}, "",
     "MULTIPLIER g input width can not be greater than 16 bits\n"},
    {"product word of the wrong width", {gt::MULTIPLIER, words8, {{"p", 8}}}, "",
     "MULTIPLIER g output p invalid width\n"},
    {"wrong count of product bits", {gt::MULTIPLIER, words8, bits("p", 8)}, "",
     "MULTIPLIER g invalid output count\n"},
    {"one input", {gt::MULTIPLIER, {{"a", 8}}, {{"p", 16}}}, "", "MULTIPLIER g invalid input count\n"},
};
INSTANTIATE_TEST_SUITE_P(Multiplier, ArithBlocks, testing::ValuesIn(multiplier_cases));

// The dividend must be twice as wide as the divisor, and the quotient as wide as the divisor. The
// zero test has to come before the division; it returns from the generated function, so q keeps
// its old value. The quotient is cut to its width: 1000/7=142 fits eight bits, but 65535/1 is
// masked to 255.
const BlockCase divider_cases[] = {
    {"16-bit dividend by an eight-bit divisor",
     {gt::DIVIDER, {{"n", 16}, {"d", 8}}, {{"q", 8}}},
     std::string(temporaries) +
         "\n      __x = (65535&n);\n"
         "      __y = (255&d);\n"
         "      if (__y == 0)\n"
         "      {\n"
         "        printf(\"ERROR: Divided by zero\\n\");\n"
         "        return;\n"
         "      }\n"
         "      __z=__x/__y;\n"
         "      __z &= 255;\n"
         "      q = __z;\n"
         "   }\n"},
    {"32-bit dividend unmasked", {gt::DIVIDER, {{"n", 32}, {"d", 16}}, {{"q", 16}}},
     std::string(temporaries) +
         "\n      __x = n;\n      __y = (65535&d);\n      if (__y == 0)\n      {\n"
         "        printf(\"ERROR: Divided by zero\\n\");\n        return;\n      }\n"
         "      __z=__x/__y;\n      __z &= 65535;\n      q = __z;\n   }\n"},
    {"three inputs use the multiplier's words", {gt::DIVIDER, {{"n", 16}, {"d", 8}, {"x", 1}}, {{"q", 8}}}, "",
     "MULTIPLIER g invalid input count\n"},
    {"dividend not twice the divisor", {gt::DIVIDER, {{"n", 12}, {"d", 8}}, {{"q", 8}}}, "",
     "DIVIDER g invalid input width\n"},
    {"divisor over 16 bits", {gt::DIVIDER, {{"n", 34}, {"d", 17}}, {{"q", 17}}}, "",
     "Gate g input has width > 32\nDIVIDER g divisor width can not be greater than 16 bits\n"},
    {"two outputs", {gt::DIVIDER, {{"n", 16}, {"d", 8}}, {{"q", 8}, {"r", 8}}}, "", "DIVIDER g invalid output count\n"},
    {"quotient of the wrong width", {gt::DIVIDER, {{"n", 16}, {"d", 8}}, {{"q", 16}}}, "",
     "DIVIDER g output q invalid width\n"},
};
INSTANTIATE_TEST_SUITE_P(Divider, ArithBlocks, testing::ValuesIn(divider_cases));

// Under the host setting every temporary is the 32-bit int.
TEST(ArithHost, TemporariesAreTheHostWord)
{
    BlockText got = generate_block({gt::MULTIPLIER, {{"a", 8}, {"b", 8}}, {{"p", 16}}}, true);
    EXPECT_NE(got.code.find("      unsigned int __z;\n"), std::string::npos) << got.code;
    // Searching for the bare word long also covers __x and __y, which the check above does not
    // look at.
    EXPECT_EQ(got.code.find("long"), std::string::npos) << got.code;
}

}  // namespace
