// ROM functions and their data tables.
#include <gtest/gtest.h>

#include "funcgen/calls.h"
#include "genrun.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "subprograms.h"

namespace {

class RomGen : public MemoryTest {};

std::vector<std::vector<std::string>> counting_words(int n)
{
    std::vector<std::vector<std::string>> words;
    for (int i = 0; i < n; ++i) words.push_back({std::to_string(10 + i)});
    return words;
}

// Ten words of one output: line breaks before words 0 and 8, none before
// the last word.
TEST_F(RomGen, OneOutput)
{
    Generated g = generate(funcgen::write_rom_function, memory_network("rom", false, {{"a", 4}}, {{"d", 8}}, counting_words(10)));
    EXPECT_EQ(g.err, "");
    EXPECT_EQ(g.code,
              "\n\nunsigned char __d_F[10] = {"
              "\n   0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, "
              "\n   0x18, 0x19, \n};\n"
              "\n\nvoid F(unsigned char __i,unsigned char *__o0)\n"
              "{\n   unsigned int __x;\n\n"
              "    if (__i >= 10)\n   {\n"
              "      fprintf(stderr,\"invalid address %d in rom ROM\\n\",__i);\n"
              "      __x = 0;\n   }\n   else\n   {\n      __x = __i;\n   }\n"
              "   *__o0 = __d_F[__x];\n"
              "}\n");
}

// Two outputs: a struct table, and each output reads its member.
TEST_F(RomGen, TwoOutputsUseAStructTable)
{
    fresh_run(true);
    Generated g = generate(funcgen::write_rom_function, memory_network("rom", false, {{"a", 9}}, {{"d", 17}, {"e", 40}}, {{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(g.code,
              "\n\nstruct\n{\n   unsigned long e0;\n   unsigned invalid width specified e1;\n}\n"
              "__d_F[2] = {\n   { 0x1, 0x2,    },\n   { 0x3, 0x4,    },\n};\n"
              "\n\nvoid F(unsigned short __i,unsigned long *__o0,unsigned invalid width specified *__o1)\n"
              "{\n   unsigned long __x;\n\n"
              "    if (__i >= 2)\n   {\n"
              "      fprintf(stderr,\"invalid address %d in rom ROM\\n\",__i);\n"
              "      __x = 0;\n   }\n   else\n   {\n      __x = __i;\n   }\n"
              "   *__o0 = __d_F[__x].e0;\n"
              "   *__o1 = __d_F[__x].e1;\n"
              "}\n");
}

// Value fields become C constants: anything but hexadecimal digits is a
// description error naming the circuit and the field, and is not pasted.
TEST_F(RomGen, ValueFieldsMustBeHexadecimal)
{
    for (const char* field : {"1g", "", "0x1f", "1);system(\"rm\"", "-1"}) {
        fresh_run(false);
        Generated g = generate(funcgen::write_rom_function, memory_network("rom", false, {{"a", 1}}, {{"d", 8}}, {{"ff"}, {field}}));
        EXPECT_EQ(g.err, std::string("ROM rom value ") + field + " is not hexadecimal\n");
        EXPECT_EQ(cktbad, 1);
        EXPECT_NE(g.code.find("0xff, 0x0, "), std::string::npos) << g.code;
    }
}

// The compiled function reads the addressed word; an address beyond the
// table is reported on standard error, with the circuit's name printed as
// it is, and reads word 0.
TEST_F(RomGen, AddressesAtRunTime)
{
    const std::string name = "r%d\"x";
    Generated g = generate(funcgen::write_rom_function, memory_network(name, false, {{"a", 4}}, {{"d", 8}, {"e", 4}},
                                          {{"a0", "1"}, {"a1", "2"}, {"a2", "3"}}));
    RunResult r = run_c(g.code,
                        "int main() { unsigned a; unsigned char d, e;\n"
                        "  while (scanf(\"%u\", &a) == 1) { F(a, &d, &e); printf(\"%x %x\\n\", d, e); }\n"
                        "  return 0; }\n",
                        "0 2 1 12\n");
    EXPECT_EQ(r.out, "a0 1\na2 3\na1 2\na0 1\n");
    EXPECT_EQ(r.err, "invalid address 12 in r%d\"x ROM\n");
}

}  // namespace
