// PLA functions: the match table, the packing of inputs, and the compiled
// function's behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "funcgen/calls.h"
#include "genrun.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "subprograms.h"

namespace {

class PlaGen : public MemoryTest {};

// Two 4-bit inputs share one word; the line 1x01/0011 matches with value
// 147 and mask 191 ('x' is left out of both).
TEST_F(PlaGen, TwoInputsInOneWord)
{
    Generated g = generate(funcgen::write_pla_function, memory_network("pla", true, {{"a", 4}, {"b", 4}}, {{"y", 8}},
                                          {{"1x01", "0011", "a5"}, {"xxxx", "1111", "3"}}));
    EXPECT_EQ(g.err, "");
    EXPECT_EQ(g.code,
              "\n\nvoid F(unsigned char __i0,unsigned char __i1,unsigned char *__o0)\n"
              "{\nregister unsigned int inbits0,wdln;\n"
              "\n\nstatic unsigned int __e_F[4] = {\n 147, 191, 15, 15,\n};\n"
              "int *temp, *wdlnptr;\nstatic"
              "\n\nunsigned char __d_F[2] = {\n   0xa5, 0x3, \n};\n"
              "inbits0 =(__i0<<4);\ninbits0 |=(__i1<<0);\n"
              "*__o0 = 0;\n"
              "wdlnptr = (int *)__e_F;\n"
              "for (wdln=0; wdln<2; wdln++)\n{\n"
              "  temp =wdlnptr;\n"
              "  if(((inbits0^wdlnptr[0])&wdlnptr[1])==0)\n  {\n"
              "  *__o0 |= __d_F[wdln];\n"
              "  }\n"
              "  wdlnptr = temp + 2;\n}\n}");
}

// Two 16-bit inputs fill two words (16 + 16 is not below 32); each word's
// match indexes its own pair of the line's entry.
TEST_F(PlaGen, SixteenBitInputsPackIntoTwoWords)
{
    Generated g = generate(funcgen::write_pla_function, memory_network("pla", true, {{"a", 16}, {"b", 16}, {"c", 1}}, {{"y", 1}, {"z", 20}},
                                          {{std::string(16, '1'), std::string(16, '0'), "1", "1", "2"}}));
    EXPECT_NE(g.code.find("void F(unsigned short __i0,unsigned short __i1,unsigned char __i2,unsigned char *__o0,"
                          "unsigned int *__o1)\n{\nregister unsigned int inbits0, inbits1,wdln;\n"),
              std::string::npos)
        << g.code;
    EXPECT_NE(g.code.find("__e_F[4] = {\n 65535, 65535, 1, 131071,\n};\n"), std::string::npos) << g.code;
    EXPECT_NE(g.code.find("inbits0 =(__i0<<0);\ninbits1 =(__i1<<1);\ninbits1 |=(__i2<<0);\n"), std::string::npos);
    EXPECT_NE(g.code.find("  if(((inbits0^wdlnptr[0])&wdlnptr[1])==0)\n  {\n"
                          "  if(((inbits1^wdlnptr[2])&wdlnptr[3])==0)\n  {\n"
                          "  *__o0 |= __d_F[wdln].e0;\n  *__o1 |= __d_F[wdln].e1;\n  }\n  }\n"
                          "  wdlnptr = temp + 4;\n"),
              std::string::npos)
        << g.code;
}

// Patterns shorter than their input and value fields that are not
// hexadecimal are reported, one line each, naming the circuit and field.
TEST_F(PlaGen, BadFieldsAreReported)
{
    struct Case {
        std::vector<std::string> line;
        const char* message;
    };
    for (const Case& c : {Case{{"101", "1"}, "PLA pla pattern 101 is shorter than its input\n"},
                          Case{{"1010", "1;x"}, "PLA pla value 1;x is not hexadecimal\n"},
                          Case{{"1010"}, ""}}) {
        fresh_run(false);
        Generated g = generate(funcgen::write_pla_function, memory_network("pla", true, {{"a", 4}}, {{"y", 4}}, {c.line}));
        EXPECT_EQ(g.err, c.message);
        EXPECT_EQ(cktbad, *c.message ? 1 : 0);
        EXPECT_EQ(g.code.find(";x"), std::string::npos);
    }
}

// The compiled function over random inputs: every line whose cared-for
// bits match ORs its values into the outputs. Expected values come from
// matching the patterns here, character by character.
TEST_F(PlaGen, MatchesLikeThePatterns)
{
    const std::vector<Port> inputs{{"a", 16}, {"b", 16}, {"c", 3}};
    std::mt19937 random(7);
    auto pattern = [&](int width) {
        std::string p;
        for (int i = 0; i < width; ++i) p += "01x-"[random() % 4 < 2 ? random() % 2 : 2 + random() % 2];
        return p;
    };
    std::vector<std::vector<std::string>> lines;
    for (int l = 0; l < 12; ++l) {
        char v0[8], v1[8];
        std::snprintf(v0, sizeof v0, "%x", 1u << l);
        std::snprintf(v1, sizeof v1, "%x", (l * 37) & 0xff);
        lines.push_back({pattern(16), pattern(16), pattern(3), v0, v1});
    }
    lines[0] = {std::string(16, 'x'), std::string(16, 'x'), "xxx", "8000", "1"};  // matches everything
    Generated g = generate(funcgen::write_pla_function, memory_network("pla", true, inputs, {{"y", 16}, {"z", 8}}, lines));
    ASSERT_EQ(g.err, "");

    auto matches = [](const std::string& p, unsigned v, int width) {
        for (int i = 0; i < width; ++i) {
            unsigned bit = v >> (width - 1 - i) & 1;
            if ((p[i] == '0' && bit) || (p[i] == '1' && !bit)) return false;
        }
        return true;
    };
    std::string input, expected;
    for (int t = 0; t < 200; ++t) {
        unsigned in[3] = {static_cast<unsigned>(random() & 0xffff), static_cast<unsigned>(random() & 0xffff),
                          static_cast<unsigned>(random() & 7)};
        if (t % 3 == 0) {  // hit a line now and then: its cared-for bits
            const std::vector<std::string>& line = lines[1 + t % 11];
            for (int i = 0; i < 3; ++i)
                for (int b = 0; b < inputs[i].width; ++b) {
                    unsigned mask = 1u << (inputs[i].width - 1 - b);
                    if (line[i][b] == '1') in[i] |= mask;
                    if (line[i][b] == '0') in[i] &= ~mask;
                }
        }
        unsigned y = 0, z = 0;
        for (const std::vector<std::string>& line : lines) {
            if (matches(line[0], in[0], 16) && matches(line[1], in[1], 16) && matches(line[2], in[2], 3)) {
                y |= std::stoul(line[3], nullptr, 16);
                z |= std::stoul(line[4], nullptr, 16);
            }
        }
        input += std::to_string(in[0]) + " " + std::to_string(in[1]) + " " + std::to_string(in[2]) + "\n";
        expected += std::to_string(y) + " " + std::to_string(z) + "\n";
    }
    RunResult r = run_c(g.code,
                        "int main() { unsigned a, b, c; unsigned short y; unsigned char z;\n"
                        "  while (scanf(\"%u %u %u\", &a, &b, &c) == 3) { F(a, b, c, &y, &z); printf(\"%u %u\\n\", y, z); }\n"
                        "  return 0; }\n",
                        input);
    EXPECT_EQ(r.out, expected);
}

}  // namespace
