// Word vocabularies: gate types, net type words, fault kinds and the
// active-low naming rule. Every match folds the word through ultab and
// compares it whole.
#include "frontend/vocab.h"

#include <array>
#include <string>
#include <vector>

#include "model/program.h"
#include "model/records.h"

namespace {
// Turns words into integer codes and fault codes back into names. The lookups fold only the word
// they are given, so the text in the tables must be lower case or it never matches. A result of 0
// means no match, and the word lists for suggestions leave out entries whose value is 0. Gate
// types are tried in three steps: the sized aoi/oai forms, the shared table, then a table built
// from codes() on each call.
constexpr std::array<unsigned char, 256> make_fold_table()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return table;
}
constexpr std::array<unsigned char, 256> fold_table = make_fold_table();

// The text is a view, so it must refer to storage that outlives the table; the tables here use
// string literals.
struct Word {
    std::string_view text;
    int value;
};

// Scans in table order and takes the first match. An entry with value 0 would look the same to the
// caller as a missing word.
template <std::size_t N>
int lookup(const Word (&table)[N], std::string_view word)
{
    for (const Word& w : table)
        if (folded_equals(word, w.text)) return w.value;
    return 0;
}

// "aoi" or "oai" followed by nothing but digits (group sizes, as in aoi22).
bool sized_complex_gate(std::string_view word, std::string_view stem)
{
    if (word.size() < stem.size() || !folded_equals(word.substr(0, stem.size()), stem)) return false;
    // A bare "aoi" leaves nothing to check and passes, "aoi22" passes, and "aoi2x" fails at the x.
    for (char c : word.substr(stem.size()))
        if (c < '0' || c > '9') return false;
    return true;
}

const Word shared_types[] = {
    {"and", gt::AND},         {"or", gt::OR},           {"not", gt::NOT},
    {"nand", gt::NAND},       {"nor", gt::NOR},         {"xor", gt::XOR},
    {"xnor", gt::XNOR},       {"aoi", gt::AOI},         {"oai", gt::OAI},
    {"buff", gt::BUFF},       {"hlcv", gt::BUFF},       {"buf", gt::BUF},
    {"bufi", gt::BUFI},       {"tgate", gt::TGATE},     {"tbuf", gt::TBUF},
    {"tbufi", gt::TBUFI},     {"dff", gt::DFF},         {"dff1", gt::DFF1},
    {"dff2", gt::DFF2},       {"dff3", gt::DFF3},       {"dff4", gt::DFF4},
    {"rsff", gt::RSFF},       {"jkff", gt::JKFF},       {"jkff1", gt::JKFF1},
    {"jkff2", gt::JKFF2},     {"jkff3", gt::JKFF3},     {"jkff4", gt::JKFF4},
    {"tff", gt::TFF},         {"tff1", gt::TFF1},       {"tff2", gt::TFF2},
    {"tff3", gt::TFF3},       {"tff4", gt::TFF4},       {"mux", gt::MUX},
    {"demux", gt::DEMUX},     {"decoder", gt::DECODER}, {"encoder", gt::ENCODER},
    {"alu", gt::ALU},         {"adder", gt::ADDER},     {"comparator", gt::COMPARATOR},
    {"multiplier", gt::MULTIPLIER}, {"divider", gt::DIVIDER}, {"register", gt::REGISTER},
    {"counter", gt::COUNTER},
};

// The types whose codes differ between the programs; 0 where a program
// lacks the type.
std::vector<Word> numbered_types()
{
    const TypeCodes& c = codes();
    return {
        {"asm_state", c.asm_state}, {"asm_test", c.asm_test}, {"asm_cond", c.asm_cond},
        {"expand", c.expand},       {"distribute", c.distribute}, {"collect", c.collect},
        {"ram", c.ram},             {"shifter", c.shifter},
    };
}

// Each flag is paired with its complement, which has every other bit set. For a flag of 4 the
// complement is -5, so and-ing with it clears just that bit.
const Word net_types[] = {
    {"pi", PI},          {"xpi", ~int(PI)},
    {"po", PO},          {"xpo", ~int(PO)},
    {"pio", PIO},        {"xpio", ~int(PIO)},
    {"gi", GI},          {"xgi", ~int(GI)},
    {"go", GO},          {"xgo", ~int(GO)},
    {"czero", CZERO},    {"xczero", ~int(CZERO)},
    {"cone", CONE},      {"xcone", ~int(CONE)},
    {"active_low", ACTIVE_LOW}, {"active_high", ~int(ACTIVE_LOW)},
    {"no_connect", NO_CONNECT}, {"xno_connect", ~int(NO_CONNECT)},
};

// The values run from 1 in the order of fault_names: code k is named by fault_names[k - 1]. A new
// kind needs an entry in both tables and a higher limit in fault_kind_name.
const Word fault_kinds[] = {
    {"sa0", 1}, {"sa1", 2}, {"wfn", 3}, {"wis", 4}, {"mii", 5},
    {"eis", 6}, {"wil", 7}, {"sho", 8}, {"eir", 9}, {"wir", 10},
};

template <class Table>
std::vector<std::string> words_of(const Table& table)
{
    std::vector<std::string> words;
    // A type this program lacks has code 0 and is left out, so it is not suggested.
    for (const Word& w : table)
        if (w.value) words.emplace_back(w.text);
    return words;
}

const char* const fault_names[] = {"SA0", "SA1", "WFN", "WIS", "MII", "EIS", "WIL", "SHO", "EIR", "WIR"};
}  // namespace

// Each ROWS lists 32 entries and the eight of them fill all 256. The elements are spelled out
// because a plain array cannot be initialised from a std::array.
const unsigned char ultab[256] = {
#define ROW(i) fold_table[i], fold_table[i + 1], fold_table[i + 2], fold_table[i + 3], \
               fold_table[i + 4], fold_table[i + 5], fold_table[i + 6], fold_table[i + 7]
#define ROWS(i) ROW(i), ROW(i + 8), ROW(i + 16), ROW(i + 24)
    ROWS(0), ROWS(32), ROWS(64), ROWS(96), ROWS(128), ROWS(160), ROWS(192), ROWS(224)
#undef ROWS
#undef ROW
};

bool folded_equals(std::string_view word, std::string_view lower)
{
    if (word.size() != lower.size()) return false;
    // The casts keep bytes above 127 from becoming negative indexes where char is signed.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (ultab[static_cast<unsigned char>(word[i])] != static_cast<unsigned char>(lower[i])) return false;
    return true;
}

int gate_type_code(std::string_view word)
{
    // The sized forms go first because the tables hold only the bare stems: "aoi22" gets the same
    // code as "aoi", and the group sizes are not kept.
    if (sized_complex_gate(word, "aoi")) return gt::AOI;
    if (sized_complex_gate(word, "oai")) return gt::OAI;
    return lookup_gate_type(word);
}

int lookup_gate_type(std::string_view word)
{
    if (int code = lookup(shared_types, word)) return code;
    // A type with code 0 ends the search with 0, the same answer as for an unknown word.
    for (const Word& w : numbered_types())
        if (folded_equals(word, w.text)) return w.value;
    return 0;
}

int net_type_flag(std::string_view word)
{
    return lookup(net_types, word);
}

int fault_kind_code(std::string_view word)
{
    return lookup(fault_kinds, word);
}

int active_low(std::string_view name)
{
    std::size_t n = name.size();
    // The length test keeps name[n - 2] in range and asks for a character before the suffix: "a.l"
    // gives 1, ".l" gives 0.
    return n >= 3 && name[n - 2] == '.' && ultab[static_cast<unsigned char>(name[n - 1])] == 'l';
}

const char* fault_kind_name(int type)
{
    return type >= 1 && type <= 10 ? fault_names[type - 1] : nullptr;
}

std::vector<std::string> gate_type_words()
{
    std::vector<std::string> words = words_of(shared_types);
    // words_of returns strings of its own, so they can be moved from after the temporary table is
    // gone.
    for (std::string& w : words_of(numbered_types())) words.push_back(std::move(w));
    return words;
}

std::vector<std::string> net_type_words() { return words_of(net_types); }
std::vector<std::string> fault_kind_words() { return words_of(fault_kinds); }
