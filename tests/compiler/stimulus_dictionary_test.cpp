// The run-time dictionary: which signals are listed, the chain order
// inside a bucket, entry names, and the 256 bucket lines.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "stimulus/stimulus.h"
#include "stimulus_fixture.h"

namespace {

std::string run_write_dictionary(HandNetwork& hn)
{
    Captured out;
    write_dictionary(out.stream(), hn.top);
    return out.text();
}

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The bucket lines, in order.
std::vector<std::string> bucket_lines(const std::string& text)
{
    std::size_t start = text.find("DICTE *dictionary[256] =\n{\n");
    EXPECT_NE(start, std::string::npos);
    std::vector<std::string> buckets;
    std::istringstream in(text.substr(start));
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line) && line != "};") buckets.push_back(line);
    return buckets;
}

TEST(WriteDictionary, StructureAndEmptyBuckets)
{
    HandNetwork hn;
    std::string text = run_write_dictionary(hn);
    EXPECT_EQ(text.rfind("\ntypedef struct dicte\n{\n   struct dicte *next;\n   char *name;\n"
                         "   int type;\n   int *value;\n   int width;\n   int level;\n}\nDICTE;\n\n",
                         0),
              0u);
    std::vector<std::string> buckets = bucket_lines(text);
    ASSERT_EQ(buckets.size(), 256u);
    for (const std::string& b : buckets) EXPECT_EQ(b, "   NULL,");
    EXPECT_EQ(text.substr(text.size() - 4), "};\n\n");
}

TEST(WriteDictionary, ThreeSignalsInOneBucketAreChainedFromTheEnd)
{
    HandNetwork hn;
    // 'a'+'b' == 'b'+'a' == 'c'+'`' == 195; the chain is newest first,
    // gates after nets.
    hn.add_net("ab", "__C000001", 1);
    hn.add_net("ba", "__C000002", 12);
    net* q = hn.add_net("c`", "__C000003", 1);
    hn.add_gate("`c", gt::AND, "__C000004", q);  // chain head, but a plain gate
    std::string text = run_write_dictionary(hn);
    EXPECT_EQ(lines_starting(text, "DICTE __DE"),
              (std::vector<std::string>{
                  "DICTE __DE000001 = {NULL,\"ab\",18,(int *)(&__C000001),1,0};",
                  "DICTE __DE000002 = {&__DE000001,\"ba\",18,(int *)(&__C000002),12,0};",
                  "DICTE __DE000003 = {&__DE000002,\"c`\",18,(int *)(&__C000003),1,0};",
              }));
    std::vector<std::string> buckets = bucket_lines(text);
    ASSERT_EQ(buckets.size(), 256u);
    EXPECT_EQ(buckets[195], "   &__DE000003,");
    EXPECT_EQ(buckets[194], "   NULL,");
}

TEST(WriteDictionary, ListsFlipFlopsAndLeavesOutConstantsAndOtherGates)
{
    HandNetwork hn;
    hn.add_net("zero", "0", 1, CZERO);
    hn.add_net("one", "1", 1, CONE);
    net* q = hn.add_net("q", "__C000001", 5);
    hn.add_gate("ff", gt::DFF, "__C000002", q);
    hn.add_gate("tf", gt::TFF4, "__C000003", q);
    hn.add_gate("inv", gt::NOT, "", q);
    hn.add_gate("mux", gt::MUX, "__C000009", q);
    std::string text = run_write_dictionary(hn);
    std::vector<std::string> entries = lines_starting(text, "DICTE __DE");
    ASSERT_EQ(entries.size(), 3u) << text;
    EXPECT_NE(text.find("\"ff\",18,(int *)(&__C000002),5,0};"), std::string::npos);
    EXPECT_NE(text.find("\"tf\",18,(int *)(&__C000003),5,0};"), std::string::npos);
    for (const char* absent : {"\"zero\"", "\"one\"", "\"inv\"", "\"mux\""})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(WriteDictionary, EntryNamesSkipSignalNames)
{
    HandNetwork hn;
    hn.add_net("__DE000001", "__C000001", 1);
    std::string text = run_write_dictionary(hn);
    EXPECT_EQ(lines_starting(text, "DICTE __DE"),
              (std::vector<std::string>{
                  "DICTE __DE000002 = {NULL,\"__DE000001\",18,(int *)(&__C000001),1,0};"}));
    EXPECT_EQ(dicte_number, 3);
}

TEST(WriteDictionary, NamesAreEscapedInsideTheirLiterals)
{
    HandNetwork hn;
    hn.add_net("a\"b\\c?\td", "__C000001", 1);
    std::string text = run_write_dictionary(hn);
    EXPECT_NE(text.find("{NULL,\"a\\\"b\\\\c\\?\\011d\",18,"), std::string::npos) << text;
}

}  // namespace
