// Rules every functional block generator shares: the operand
// forms (a word or a list of one-bit nets), packing a bit list into a
// temporary word and spreading a word over one-bit outputs, temporaries
// and masks.
#pragma once

#include <cstdio>
#include <string>

#include "frontend/report.h"  // report_error: a message and cktbad set
#include "model/records.h"

namespace funcgen {

// The low `w` bits set, as the templates write it with "%d" (-1 for 32
// bits) and with "0x%x".
int decimal_mask(int w);
unsigned hex_mask(int w);

// 2^k for a count or width to compare with; -1 (matching nothing) when k
// is out of reach.
inline long long power_of_two(int k) { return k >= 0 && k < 40 ? 1LL << k : -1; }

inline bool one_bit(const net* n) { return n->width == 1; }
inline bool active_low(const net* n) { return (n->flags & ACTIVE_LOW) != 0; }

// Whether a C name is a variable: constant nets are named by the literals
// "0" and "1", which need no mask and cannot take one in place.
inline bool is_variable(const std::string& name) { return name.empty() || name[0] < '0' || name[0] > '9'; }

// Input pin `i` / output `k` of a gate; a missing pin has no name.
const char* input_name(const gate* g, int i);
const char* output_name(const gate* g, int k);

// One operand: `count` input pins from `first`; a word when `bits` is
// false (count 1), else one one-bit pin per bit, most significant first.
struct Operand {
    int first = 0;
    int count = 1;
    bool bits = false;
};

// The operands A and B of an adder, multiplier or comparator: A first, B
// after it, `extra` inputs (a carry) after B. `width` is the operand width.
struct TwoOperands {
    Operand a, b;
    int width = 0;
};

// Reads the operand shapes. Messages are "<BLOCK> %s invalid input count\n"
// and "<BLOCK> %s input %s invalid width\n" (every offending pin); nets are
// named by their source names, or by their C names when `by_cname`.
// False when any check failed.
bool two_operands(const gate* g, int extra, const char* block, bool by_cname, TwoOperands& ops);

// Net name in a message: source name, or the C name when `by_cname`.
const char* message_name(const net* n, bool by_cname);

// "      unsigned <word32> <name>;\n".
void declare_temporary(std::FILE* out, const char* name);

// `lead` then one term "((<mask>&<bit>)<<<position>)" per pin, joined by
// "|", the first pin shifted by count-1 and the last by 0, then ";\n".
void write_packing(std::FILE* out, const char* lead, const gate* g, const Operand& op, int mask = 1);

// The same terms without lead or end, for switch heads and expressions.
void write_terms(std::FILE* out, const gate* g, int first, int count);

// Spreads the temporary "__z" over `count` outputs from output `first`:
// "<lead><name> = ((__z>><position>)&<mask>);" per output, all on one
// line, the first output from the top position. `between` is the lead of
// every output after the first.
void write_spread(std::FILE* out, const gate* g, int first, int count, int mask, const char* lead,
                  const char* between);

}  // namespace funcgen
