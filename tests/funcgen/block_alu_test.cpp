// Exact text and messages of the ALU.
#include <gtest/gtest.h>

#include "block_support.h"
#include "funcgen/blocks.h"
#include "model/program.h"

namespace {

// Each row pairs an ALU gate with the exact C text it must produce and, in an optional last field,
// the messages. The rows that expect messages also expect empty text, so a gate rejected for its
// attributes or pins must write no code.
class AluBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(AluBlocks, WritesExactText) { expect_block(GetParam()); }

// Two 8-bit operands and a control word two bits wide, the width a control attribute of 2 calls
// for; a 3-bit c is one of the error rows.
const std::vector<BlockPin> abc = {{"a", 8}, {"b", 8}, {"c", 2}};
// Valid attributes for rows whose pins are wrong, so that the pin message is the only one
// expected.
const Attributes add_on_two = {{"control", {"2"}},
                                                                                  {"function", {"0", "add"}}};

// Closing text of the switch. The argument is the switched expression as C text: the pin's own
// name for a whole control word, or __c when the word is first packed from one-bit pins, even from
// a single one.
std::string switch_end(const char* control)
{
    return std::string("\t default:\n\t {\n\t    fprintf(stderr,\"Invalid ALU select combination %d\\n\",") + control +
           ");\n\t }\n\t break;\n      }\n";
}

// Bit lists are packed first pin highest: c0, c1, c2 form (c0<<2)|(c1<<1)|c2, so code 5 means c0
// and c2 are set. Status outputs follow the result pins in the order of the status attribute. The
// result is masked to its width, 8 bits giving 255 and 2 bits giving 3, while 32 bits get no mask.
// An active-low status swaps 1 and 0, so con_one, which has no carry, writes co = 1. Function
// codes compare as numbers, making 01 a duplicate of 1, and one gate can collect several messages,
// expected in this order.
const BlockCase alu_cases[] = {
    {"cases in code order, carry and active-low zero flag",
     {gt::ALU, abc, {{"z", 8}, {"co", 1}, {"zf", 1, true}},
      {{"control", {"2"}},
       {"status", {"carryout", "all_zero"}},
       {"function", {"3", "or", "0", "add", "2", "and", "1", "subtract"}}}},
     "   {\n      switch (c)\n      {\n"
     "\t case 0:\n\t {\n\t    z = a+b;\n\t    if ((long)a>(long)z) co = 1; else co=0;\n\t }\n\t break;\n"
     "\t case 1:\n\t {\n\t    z = a-b;\n\t    if ((long)b>(long)a) co = 1; else co=0;\n\t }\n\t break;\n"
     "\t case 2:\n\t {\n\t    z = a&b;\n\t    co = 0;\n\t }\n\t break;\n"
     "\t case 3:\n\t {\n\t    z = a|b;\n\t    co = 0;\n\t }\n\t break;\n" +
         switch_end("c") + "      z &= 255;\n      if (z == 0) zf = 0; else zf = 1;\n   }\n"},
    {"32-bit: control bits with carryin, no mask, all_ones against ~0",
     {gt::ALU, {{"a", 32}, {"b", 32}, {"c0", 1}, {"c1", 1}, {"c2", 1}}, {{"z", 32}, {"ao", 1}},
      {{"control", {"2", "carryin"}}, {"function", {"5", "con_one"}}, {"status", {"all_ones"}}}},
     "   {\n      unsigned long __c;\n      __c = ((1&c0)<<2)|((1&c1)<<1)|((1&c2)<<0);\n      switch (__c)\n      {\n"
     "\t case 5:\n\t {\n\t    z = ~0;\n\t }\n\t break;\n" +
         switch_end("__c") + "      if (z == ~0) ao = 1; else ao = 0;\n   }\n"},
    {"bit-list A and result, function name in capitals, active-low carry",
     {gt::ALU, {{"a0", 1}, {"a1", 1}, {"b", 2}, {"c", 1}}, {{"z0", 1}, {"z1", 1}, {"co", 1, true}, {"ao", 1}},
      {{"control", {"1"}}, {"function", {"0", "ADD", "1", "con_one"}}, {"status", {"carryout", "all_ones"}}}},
     "   {\n      unsigned long __a;\n      unsigned long __c;\n      unsigned long __z;\n"
     "      __a = ((1&a0)<<1)|((1&a1)<<0);\n      __c = ((1&c)<<0);\n      switch (__c)\n      {\n"
     "\t case 0:\n\t {\n\t    __z = __a+b;\n\t    if ((long)__a>(long)__z) co = 0; else co=1;\n\t }\n\t break;\n"
     "\t case 1:\n\t {\n\t    __z = 3;\n\t    co = 1;\n\t }\n\t break;\n" +
         switch_end("__c") +
         "      __z &= 3;\n      if (__z == 3) ao = 1; else ao = 0;\n"
         "      z0 = ((__z>>1)&1);      z1 = ((__z>>0)&1);   }\n"},
    {"unpaired last function value", {gt::ALU, abc, {{"z", 8}}, {{"control", {"2"}}, {"function", {"0", "add", "1"}}}},
     "", "ALU g invalid function attribute 1\n"},
    {"codes 64 and 0x1 and an unknown name",
     {gt::ALU, abc, {{"z", 8}}, {{"control", {"2"}}, {"function", {"64", "add", "0x1", "or", "2", "frob"}}}}, "",
     "ALU g invalid function attribute 64\nALU g invalid function attribute 0x1\n"
     "ALU g invalid function attribute frob\n"},
    {"01 is code 1 again", {gt::ALU, abc, {{"z", 8}}, {{"control", {"2"}}, {"function", {"1", "add", "01", "or"}}}},
     "", "ALU g duplicate function definition for 01\n"},
    {"control, status and attribute names",
     {gt::ALU, abc, {{"z", 8}},
      {{"control", {"carryin", "1", "carryin", "fast"}}, {"status", {"all_zero", "all_zero", "odd"}}, {"mode", {"x"}}}},
     "",
     "ALU g duplicate control attribute carryin\nALU g invalid control attribute fast\n"
     "ALU g duplicate status attribute all_zero\nALU g invalid status attribute odd\nALU g invalid attribute mode\n"},
    {"no control bits", {gt::ALU, abc, {{"z", 8}}, {{"function", {"0", "add"}}}}, "",
     "ALU g no control inputs specified\n"},
    {"fewer outputs than status outputs and result",
     {gt::ALU, abc, {{"z", 8}}, {{"control", {"2"}}, {"status", {"all_zero"}}}}, "", "ALU g invalid output count\n"},
    {"wide status output", {gt::ALU, abc, {{"z", 8}, {"zf", 2}}, {{"control", {"2"}}, {"status", {"all_zero"}}}}, "",
     "ALU g output zf invalid width\n"},
    {"two inputs", {gt::ALU, {{"a", 8}, {"b", 8}}, {{"z", 8}}, add_on_two}, "", "ALU g invalid input count\n"},
    {"A narrower than the result", {gt::ALU, {{"a", 4}, {"b", 8}, {"c", 2}}, {{"z", 8}}, add_on_two}, "",
     "ALU g input a invalid width\n"},
    {"control word of the wrong width", {gt::ALU, {{"a", 8}, {"b", 8}, {"c", 3}}, {{"z", 8}}, add_on_two}, "",
     "ALU g input c invalid width\n"},
    {"too many control bits", {gt::ALU, {{"a", 8}, {"b", 8}, {"c0", 1}, {"c1", 1}, {"c2", 1}}, {{"z", 8}}, add_on_two},
     "", "ALU g invalid input count\n"},
};
INSTANTIATE_TEST_SUITE_P(Alu, AluBlocks, testing::ValuesIn(alu_cases));

// af05 is a known name without an implementation. Unlike an unknown name such as frob, it gives a
// message but keeps its case in the text, empty except for the break, so code 1 doesn't reach the
// default branch that reports an invalid combination.
TEST(Alu, UnimplementedFunctionsKeepTheirCase)
{
    BlockText got = generate_block(
        {gt::ALU, abc, {{"z", 8}}, {{"control", {"2"}}, {"function", {"1", "af05", "0", "b_minus_a"}}}});
    EXPECT_NE(got.code.find("\t case 0:\n\t {\n\t    z = b-a;\n\t }\n\t break;\n\t case 1:\n\t {\n\t }\n\t break;\n"),
              std::string::npos)
        << got.code;
    EXPECT_EQ(got.err, "ALU g function not implemented yet\n");
}

TEST(Alu, FunctionNames)
{
    // Names match in any case and 0 means unknown. The af names run from af01 at 24 to af19 at 42
    // (24 + 18), so af00 and af20 probe just outside both ends; sub shows that a prefix of
    // subtract isn't enough.
    struct {
        const char* name;
        int number;
    } names[] = {{"not_a", 1}, {"NOR", 2}, {"b_minus_a", 23}, {"af01", 24}, {"AF19", 42},
                 {"af20", 0},  {"af00", 0}, {"sub", 0},      {"", 0}};
    for (const auto& n : names) EXPECT_EQ(funcgen::alu_function_code(n.name), n.number) << n.name;
}

}  // namespace
