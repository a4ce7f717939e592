// The decoder (a code to a one-of-2^n selection) and the encoder (a
// one-of-2^n selection to a code, the first active input winning).
#include "funcgen/blockrules.h"
#include "funcgen/blocks.h"

namespace funcgen {
namespace {

// Reports every input (or output) pin from `first` that is not one bit
// wide with "<BLOCK> %s input %s Invalid width\n"; false when any was.
bool all_one_bit(const gate* g, const char* block, bool outputs)
{
    bool good = true;
    const int first = outputs ? g->input_count : 0;
    const int count = outputs ? g->output_count : g->input_count;
    for (int i = first; i < first + count; ++i) {
        if (!one_bit(g->pins[i])) {
            report_error("%s %s %s %s Invalid width\n", block, g->name(), outputs ? "output" : "input",
                        g->pins[i]->name());
            good = false;
        }
    }
    return good;
}

// Checks a count or width; reports "<BLOCK> %s <what>\n" when it is wrong.
bool expect(const gate* g, const char* block, long long got, long long wanted, const char* what)
{
    if (got == wanted) return true;
    report_error("%s %s %s\n", block, g->name(), what);
    return false;
}

net* output_net(const gate* g, int k) { return g->pins[g->input_count + k]; }

// Decoder with one-bit outputs: every output inactive, then a switch that
// makes the selected one active. `write_head` writes the switch operand.
template <class Head>
void decoder_switch(const gate* g, std::FILE* out, Head write_head)
{
    for (int k = 0; k < g->output_count; ++k)
        std::fprintf(out, "   %s = %d;\n", output_name(g, k), active_low(output_net(g, k)) ? 1 : 0);
    std::fputs("   switch (", out);
    write_head();
    std::fputs(")\n   {\n", out);
    for (int k = 0; k < g->output_count; ++k)
        std::fprintf(out, "      case %d: %s = %d; break;\n", k, output_name(g, k),
                     active_low(output_net(g, k)) ? 0 : 1);
    std::fputs("   }\n", out);
}

// Decoder with a word output: one shifted bit. `write_code` writes the code.
template <class Code>
void decoder_shift(const gate* g, std::FILE* out, Code write_code)
{
    const net* o = output_net(g, 0);
    std::fprintf(out, "   %s = %s(1<<(%d-", o->cname.c_str(), active_low(o) ? "~" : "", o->width - 1);
    write_code();
    std::fputs("));\n", out);
}

// One-bit encoder outputs set to `code` (code 0 for the final else),
// from the last output to the first.
void encoder_bits(const gate* g, long long code, std::FILE* out)
{
    const int m = g->output_count;
    for (int k = m - 1; k >= 0; --k) {
        int bit = static_cast<int>(code >> (m - 1 - k) & 1);
        std::fprintf(out, "%s = %d;", output_name(g, k), active_low(output_net(g, k)) ? !bit : bit);
    }
    std::fputs("}\n", out);
}

void encoder_else(const gate* g, std::FILE* out)
{
    std::fputs("   else {", out);
    encoder_bits(g, 0, out);
}

// Encoder with a word output: one if per input (bit), then the else.
void encoder_word(const gate* g, int tests, std::FILE* out, bool word_input)
{
    const net* o = output_net(g, 0);
    for (int i = 0; i < tests; ++i) {
        const char* E = i ? "else " : "";
        const net* x = g->pins[word_input ? 0 : i];
        const bool low = active_low(x);
        if (word_input) {
            const int bit = static_cast<int>(power_of_two(x->width - 1 - i));
            std::fprintf(out, low ? "   %sif ((%s&%d)==0) %s = ~%d;\n" : "   %sif (%s&%d) %s = %d;\n", E,
                         x->cname.c_str(), bit, o->cname.c_str(), i + 1);
        } else {
            std::fprintf(out, low ? "   %sif (!%s) %s = ~%d;\n" : "   %sif (%s) %s = %d;\n", E, x->cname.c_str(),
                         o->cname.c_str(), i + 1);
        }
    }
    std::fprintf(out, "   else %s = %s;\n", o->cname.c_str(), active_low(o) ? "~0" : "0");
}

}  // namespace

void decoder_code(gate* g, int W, std::FILE* out)
{
    const char* D = "DECODER";
    const int n = g->input_count;
    const int m = g->output_count;
    if (W == 1) {
        if (!expect(g, D, m, power_of_two(n), "Invalid input/output count")) return;
        decoder_switch(g, out, [&] { write_terms(out, g, 0, n); });
    } else if (m > 0 && one_bit(output_net(g, 0))) {
        if (!all_one_bit(g, D, true) || !expect(g, D, n, 1, "Invalid input count") ||
            !expect(g, D, m, power_of_two(g->pins[0]->width), "Invalid output count"))
            return;
        decoder_switch(g, out,
                       [&] { std::fprintf(out, "%d&%s", decimal_mask(g->pins[0]->width), input_name(g, 0)); });
    } else if (n > 0 && one_bit(g->pins[0])) {
        if (!all_one_bit(g, D, false) || !expect(g, D, m, 1, "Invalid output count") ||
            !expect(g, D, output_net(g, 0)->width, power_of_two(n), "Invalid output width"))
            return;
        decoder_shift(g, out, [&] {
            std::fputs("(", out);
            write_terms(out, g, 0, n);
            std::fputs(")", out);
        });
    } else {
        if (!expect(g, D, n, 1, "Invalid input count") || !expect(g, D, m, 1, "Invalid output count") ||
            !expect(g, D, output_net(g, 0)->width, power_of_two(g->pins[0]->width), "Invalid input/output width"))
            return;
        decoder_shift(g, out,
                      [&] { std::fprintf(out, "(%d&%s)", decimal_mask(g->pins[0]->width), input_name(g, 0)); });
    }
}

void encoder_code(gate* g, int W, std::FILE* out)
{
    const char* E = "ENCODER";
    const int n = g->input_count;
    const int m = g->output_count;
    if (W == 1) {
        if (!expect(g, E, n, power_of_two(m), "Invalid input/output count")) return;
        for (int i = 0; i < n; ++i) {
            const net* x = g->pins[i];
            std::fprintf(out, active_low(x) ? "   %sif (!%s) {" : "   %sif (%s) {", i ? "else " : "",
                         x->cname.c_str());
            encoder_bits(g, i + 1, out);
        }
        encoder_else(g, out);
    } else if (m > 0 && one_bit(output_net(g, 0))) {
        if (!all_one_bit(g, E, true) || !expect(g, E, n, 1, "Invalid input count") ||
            !expect(g, E, g->pins[0]->width, power_of_two(m), "Invalid output count"))
            return;
        const net* x = g->pins[0];
        for (int i = 0; i < x->width; ++i) {
            const int bit = static_cast<int>(power_of_two(x->width - 1 - i));
            std::fprintf(out, active_low(x) ? "   %sif ((%s&%d)==0) {" : "   %sif (%s&%d) {", i ? "else " : "",
                         x->cname.c_str(), bit);
            encoder_bits(g, i + 1, out);
        }
        encoder_else(g, out);
    } else if (n > 0 && one_bit(g->pins[0])) {
        if (!all_one_bit(g, E, false) || !expect(g, E, m, 1, "Invalid output count") ||
            !expect(g, E, n, power_of_two(output_net(g, 0)->width), "Invalid output width"))
            return;
        encoder_word(g, n, out, false);
    } else {
        if (!expect(g, E, n, 1, "Invalid input count") || !expect(g, E, m, 1, "Invalid output count") ||
            !expect(g, E, g->pins[0]->width, power_of_two(output_net(g, 0)->width), "Invalid input/output width"))
            return;
        encoder_word(g, g->pins[0]->width, out, true);
    }
}

}  // namespace funcgen
