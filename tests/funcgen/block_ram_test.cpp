// Exact text and messages of the RAM, plain and paged.
#include <gtest/gtest.h>

#include "block_support.h"
#include "model/program.h"

namespace {

// Checks the RAM's storage declaration followed by its access code. Addresses of up to 12 bits
// index a plain array; the 13-bit row switches to pages of 32 values, allocated on first use and
// kept in 32 linked lists.
class RamBlocks : public testing::TestWithParam<BlockCase> {};
TEST_P(RamBlocks, WritesExactText) { expect_block(GetParam()); }

const std::string paged_table =
    "struct __C000001\n{\n   struct __C000001 *next;\n   unsigned char id;\n   unsigned char val[32];\n"
    "} *__C000001[32] = {\n" +
    [] {
        std::string rows;
        // Eight rows of four give 32 empty list heads, one for each value of the low five address
        // bits.
        for (int k = 0; k < 8; ++k) rows += "              NULL, NULL, NULL, NULL,\n";
        return rows;
    }() +
    "};\n";

// The address splits into list (low five bits), offset (next five) and page number (the rest):
// 5000 gives list 8, offset 28 and page 4. A page found further down its list is moved to the
// front, and a new one is added there, so the wanted page is at the head before the read or write.
const std::string paged_access =
    "   {\n      unsigned long __dsp,__off,__hadr;\n"
    "      struct __C000001 *__tb;\n      struct __C000001 *__sv;\n"
    "      __dsp=a&0x1f;\n      __off=(a>>5)&0x1f;\n      __hadr=(a&0x1fff)>>10;\n"
    "       __tb = __C000001[__dsp];\n"
    "      if (__C000001[__dsp]==NULL)\n      {\n\t __tb = NULL;\n      }\n"
    "      else if (__C000001[__dsp]->id != __hadr)\n      {\n"
    "\t for (__tb=__C000001[__dsp];\n\t      __tb->next!=NULL && __tb->next->id!=__hadr;\n\t      __tb=__tb->next);\n"
    "\t if (__tb->next == NULL)\n\t {\n\t    __tb = NULL;\n\t }\n\t else\n\t {\n"
    "\t    __sv = __tb->next;\n\t    __tb->next = __tb->next->next;\n"
    "\t    __sv->next = __C000001[__dsp];\n\t    __C000001[__dsp] = __sv;\n\t }\n      }\n"
    "      if (__tb == NULL)\n      {\n"
    "\t __tb = (struct __C000001 *)malloc(sizeof(struct __C000001));\n"
    "\t if (__tb == NULL)\n\t {\n\t    fprintf(stderr,\"Out of space in RAM\\n\");\n\t    exit(100);\n\t }\n"
    "\t __tb->next = __C000001[__dsp];\n\t __C000001[__dsp] = __tb;\n\t __tb->id = __hadr;\n      }\n"
    "      else\n      {\n\t __tb = __C000001[__dsp];\n      }\n"
    "      if (w) __tb->val[__off] = d&0xff ; else q = __tb->val[__off];\n   }\n";

// A wrong pin count stops the code, but a wrong width does not; the data mask then follows the
// output, here 0xf for four bits. Messages appear twice because the declaration and the access
// each check the pins.
const BlockCase ram_cases[] = {
    {"eight-bit address: an array of 256 chars", {RAM, {{"a", 8}, {"d", 8}, {"w", 1}}, {{"q", 8}}},
     "unsigned char __C000001[256];\n   if (w) __C000001[0xff&a]=d&0xff; else q=__C000001[0xff&a];\n"},
    {"12-bit address is still an array; active-low write",
     {RAM, {{"a", 12}, {"d", 16}, {"w", 1, true}}, {{"q", 16}}},
     "unsigned short __C000001[4096];\n   if (!w) __C000001[0xfff&a]=d&0xffff; else q=__C000001[0xfff&a];\n"},
    {"13-bit address: the paged table with a char page number", {RAM, {{"a", 13}, {"d", 8}, {"w", 1}}, {{"q", 8}}},
     paged_table + paged_access},
    {"wrong counts: reported in both phases, nothing written", {RAM, {{"a", 8}, {"d", 8}}, {{"q", 8}, {"p", 8}}}, "",
     "RAM g Invalid input count\nRAM g Invalid output count\nRAM g Invalid input count\nRAM g Invalid output count\n"},
    {"wrong widths: reported, code still written", {RAM, {{"a", 2}, {"d", 8}, {"w", 2}}, {{"q", 4}}},
     "unsigned char __C000001[4];\n   if (w) __C000001[0x3&a]=d&0xf; else q=__C000001[0x3&a];\n",
     "RAM g Invalid r/w width\nRAM g data in width does not equal data out width\n"
     "RAM g Invalid r/w width\nRAM g data in width does not equal data out width\n"},
};
INSTANTIATE_TEST_SUITE_P(Ram, RamBlocks, testing::ValuesIn(ram_cases));

TEST(Ram, FullWidthAddressAndData)
{
    BlockText got = generate_block({RAM, {{"a", 32}, {"d", 32}, {"w", 1, true}}, {{"q", 32}}});
    // A full 32-bit address needs no mask before the shift, and 32-bit data none on the write. The
    // page number has 22 bits left, hence the long id.
    for (const char* line : {"   unsigned long id;\n", "   unsigned long val[32];\n", "      __hadr=a>>10;\n",
                             "      if (!w) __tb->val[__off] = d ; else q = __tb->val[__off];\n"})
        EXPECT_NE(got.code.find(line), std::string::npos) << line << got.code;
    EXPECT_EQ(got.err, "");
}

TEST(Ram, HostWordForIndexes)
{
    // Twenty address bits leave ten for the page number, which no longer fits a char, so id
    // becomes a short.
    BlockText got = generate_block({RAM, {{"a", 20}, {"d", 32}, {"w", 1}}, {{"q", 32}}}, true);
    EXPECT_NE(got.code.find("   unsigned short id;\n   unsigned int val[32];\n"), std::string::npos) << got.code;
    EXPECT_NE(got.code.find("      unsigned int __dsp,__off,__hadr;\n"), std::string::npos) << got.code;
}

}  // namespace
