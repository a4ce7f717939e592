// The arithmetic blocks: adder, multiplier, divider.
#include <string>

#include "funcgen/blockrules.h"
#include "funcgen/blocks.h"

namespace funcgen {
namespace {

// A carry input is the last input pin and a carry output the last output pin; the code below finds
// both by that position.
struct Carries {
    bool in = false;
    bool out = false;
};

// Gathers the carry values over the whole attribute list, so "in" and "out" may stand in one carry
// attribute or in two. A wrong name or value is reported and passed over, and the scan goes on.
Carries adder_attributes(const gate* g)
{
    Carries c;
    for (const attrhold* a = g->attributes; a; a = a->next) {
        if (a->name != "carry") {
            report_error("ADDER %s invalid attribute %s\n", g->name(), a->name.c_str());
            continue;
        }
        for (const std::string& v : a->values) {
            if (v == "in" || v == "out") {
                // The reference picks the flag that this value sets, so one test catches a repeat
                // within the same attribute or in a later one.
                bool& seen = v == "in" ? c.in : c.out;
                if (seen) report_error("ADDER %s duplicate carry %s attribute\n", g->name(), v.c_str());
                seen = true;
            } else {
                report_error("ADDER %s invalid carry attribute %s\n", g->name(), v.c_str());
            }
        }
    }
    return c;
}

// The sum's shape; false (after the messages) when the outputs do not fit.
bool adder_outputs(const gate* g, int w, bool carry_out, bool& sum_bits)
{
    const int m = g->output_count;
    bool good = true;
    // Here k counts outputs, which follow the inputs in pins. It records the failure without
    // leaving, so further outputs are still checked.
    auto bad_width = [&](int k) {
        report_error("ADDER %s output %s invalid width\n", g->name(), g->pins[g->input_count + k]->name());
        good = false;
    };
    if (carry_out && m > 0 && !one_bit(g->pins[g->input_count + m - 1])) bad_width(m - 1);
    // The output count alone decides between one sum word and w one-bit nets. With w = 8 and a
    // carry output, 2 outputs mean a word and the carry, 9 mean eight bits and the carry, and
    // other counts are reported.
    sum_bits = m != (carry_out ? 2 : 1);
    if (!sum_bits) {
        if (g->pins[g->input_count]->width != w) bad_width(0);
    } else if (m != w + (carry_out ? 1 : 0)) {
        report_error("ADDER %s invalid output count\n", g->name());
        return false;
    } else {
        for (int k = 0; k < w; ++k)
            if (!one_bit(g->pins[g->input_count + k])) bad_width(k);
    }
    return good;
}

// The multiplier's and divider's attribute check: both are named
// MULTIPLIER in it.
void no_carry(const gate* g)
{
    // Only a carry attribute is reported; unlike in adder_attributes, other names pass without a
    // message.
    for (const attrhold* a = g->attributes; a; a = a->next)
        if (a->name == "carry") report_error("MULTIPLIER %s invalid attribute %s\n", g->name(), a->name.c_str());
}

// Leaves the emitted block open: the caller must write the closing brace after the last use of the
// temporaries.
void open_temporaries(std::FILE* out)
{
    std::fputs("   {\n", out);
    for (const char* t : {"__x", "__y", "__z"}) declare_temporary(out, t);
}

}  // namespace

// The checks come before the first write, so a rejected adder leaves no partial text in the
// output. The emitted steps depend on their order: pack split operands, mask, add, derive the
// carry, add the carry input, and only then spread the sum.
void adder_code(gate* g, int, std::FILE* out)
{
    const Carries carry = adder_attributes(g);
    TwoOperands ops;
    if (!two_operands(g, carry.in ? 1 : 0, "ADDER", false, ops)) return;
    const int w = ops.width;
    const int ci = g->input_count - 1;
    if (carry.in && !one_bit(g->pins[ci])) {
        report_error("ADDER %s input %s invalid width\n", g->name(), g->pins[ci]->name());
        return;
    }
    bool sum_bits = false;
    if (!adder_outputs(g, w, carry.out, sum_bits)) return;

    // The block exists to scope the temporaries; when operands and sum are whole words, plain
    // statements do.
    const bool braces = ops.a.bits || ops.b.bits || sum_bits;
    const char* P = braces ? "   " : "";
    // The pointers a, b and s refer into these strings, which must therefore live until the last
    // write.
    const std::string A = ops.a.bits ? "__x" : input_name(g, ops.a.first);
    const std::string B = ops.b.bits ? "__y" : input_name(g, ops.b.first);
    const std::string S = sum_bits ? "__z" : output_name(g, 0);
    const char* a = A.c_str();
    const char* b = B.c_str();
    const char* s = S.c_str();
    const char* co = carry.out ? output_name(g, g->output_count - 1) : "";
    if (braces) {
        std::fputs("   {\n", out);
        if (ops.a.bits) declare_temporary(out, "__x");
        if (ops.b.bits) declare_temporary(out, "__y");
        if (sum_bits) declare_temporary(out, "__z");
        if (ops.a.bits) write_packing(out, "      __x = ", g, ops.a);
        if (ops.b.bits) write_packing(out, "      __y = ", g, ops.b);
    }
    if (w == 32) {
        std::fprintf(out, "%s   %s=%s+%s;\n", P, s, a, b);
    } else {
        // High bits have to go before the addition, because the carry test compares the masked sum
        // with the operands. The mask is assigned back, so without a temporary the generated code
        // changes the input variable itself.
        for (const std::string* operand : {&A, &B})
            if (is_variable(*operand)) std::fprintf(out, "%s   %s &= %d;\n", P, operand->c_str(), decimal_mask(w));
        std::fprintf(out, "%s   %s=%s+%s;\n", P, s, a, b);
        std::fprintf(out, "%s   %s &= %d;\n", P, s, decimal_mask(w));
    }
    // A sum that wrapped is smaller than its operands: at width 8, 200 + 100 = 300 is masked to
    // 44, below 200, so the carry is 1. This must come before the carry input alters the sum.
    if (carry.out) std::fprintf(out, "%s   if (%s < %s || %s < %s) %s = 1; else %s = 0;\n", P, s, a, s, b, co, co);
    if (carry.in) {
        const char* cin = input_name(g, ci);
        std::fprintf(out, "%s   %s=%s+(%s&1);\n", P, s, s, cin);
        if (w < 32) std::fprintf(out, "%s   %s &= %d;\n", P, s, decimal_mask(w));
        // Adding 1 can wrap only to 0: at width 8, 255 + 0 + 1 gives 0 and sets the carry that the
        // first test left at 0. The statement never clears a carry already found.
        if (carry.out) std::fprintf(out, "%s   if (%s == 0 && (%s&1) == 1) %s = 1;\n", P, s, cin, co);
    }
    if (sum_bits) write_spread(out, g, 0, w, 1, "      ", "      ");
    if (braces) std::fputs("   }\n", out);
}

// Works through temporaries in both input forms, so unlike the adder it does not change the input
// variables.
void multiplier_code(gate* g, int, std::FILE* out)
{
    no_carry(g);
    TwoOperands ops;
    if (!two_operands(g, 0, "MULTIPLIER", false, ops)) return;
    const int w = ops.width;
    // With 16-bit operands the largest product, 65535 * 65535 = 4294836225, still fits in 32 bits.
    if (w > 16) {
        report_error("MULTIPLIER %s input width can not be greater than 16 bits\n", g->name());
        return;
    }
    const int m = g->output_count;
    if (m == 1) {
        if (g->pins[g->input_count]->width != 2 * w) {
            report_error("MULTIPLIER %s output %s invalid width\n", g->name(), g->pins[g->input_count]->name());
            return;
        }
    } else if (m != 2 * w) {
        report_error("MULTIPLIER %s invalid output count\n", g->name());
        return;
    } else {
        bool good = true;
        for (int k = 0; k < m; ++k) {
            if (!one_bit(g->pins[g->input_count + k])) {
                report_error("MULTIPLIER %s output %s invalid width\n", g->name(), g->pins[g->input_count + k]->name());
                good = false;
            }
        }
        if (!good) return;
    }

    const int word_mask = decimal_mask(w);
    open_temporaries(out);
    // The mask passed suits the operand's pins: 1 for one-bit nets, the word mask for a single
    // word.
    write_packing(out, "\n      __x = ", g, ops.a, ops.a.bits ? 1 : word_mask);
    write_packing(out, "      __y = ", g, ops.b, ops.b.bits ? 1 : word_mask);
    std::fprintf(out, "      %s &= %d;\n", "__x", word_mask);
    std::fprintf(out, "      %s &= %d;\n", "__y", word_mask);
    std::fprintf(out, "      %s=%s*%s;\n", "__z", "__x", "__y");
    // The product is kept to its 2w bits in both output forms, so that
    // one-bit outputs see every bit of it.
    if (2 * w < 32) std::fprintf(out, "      %s &= %d;\n", "__z", decimal_mask(2 * w));
    write_spread(out, g, 0, m, m == 1 ? decimal_mask(2 * w) : 1, "      ", " ");
    std::fputs("\n   }\n", out);
}

// Divides a 2d-bit word by a d-bit word and keeps only the quotient. The fixed pin indexes rely on
// the checks for two inputs and one output.
void divider_code(gate* g, int, std::FILE* out)
{
    no_carry(g);
    if (g->input_count != 2) {
        report_error("MULTIPLIER %s invalid input count\n", g->name());
        return;
    }
    const net* dividend = g->pins[0];
    const net* divisor = g->pins[1];
    const int d = divisor->width;
    if (dividend->width != 2 * d) {
        report_error("DIVIDER %s invalid input width\n", g->name());
        return;
    }
    if (d > 16) {
        report_error("DIVIDER %s divisor width can not be greater than 16 bits\n", g->name());
        return;
    }
    if (g->output_count != 1) {
        report_error("DIVIDER %s invalid output count\n", g->name());
        return;
    }
    if (g->pins[2]->width != d) {
        report_error("DIVIDER %s output %s invalid width\n", g->name(), g->pins[2]->name());
        return;
    }

    open_temporaries(out);
    if (dividend->width == 32)
        std::fprintf(out, "\n      __x = %s;\n", dividend->cname.c_str());
    else
        std::fprintf(out, "\n      __x = (%d&%s);\n", decimal_mask(dividend->width), dividend->cname.c_str());
    std::fprintf(out, "      __y = (%d&%s);\n", decimal_mask(d), divisor->cname.c_str());
    // The emitted return leaves the whole generated function: on a zero divisor the output net
    // keeps its old value and later statements there do not run.
    for (const char* line : {"      if (__y == 0)\n", "      {\n", "        printf(\"ERROR: Divided by zero\\n\");\n",
                             "        return;\n", "      }\n"})
        std::fputs(line, out);
    std::fprintf(out, "      %s=%s/%s;\n", "__z", "__x", "__y");
    // The quotient may need more than d bits and is cut: with d = 8, 65535 / 1 becomes 255.
    std::fprintf(out, "      %s &= %d;\n", "__z", decimal_mask(d));
    std::fprintf(out, "      %s = __z;\n", g->pins[2]->cname.c_str());
    std::fputs("   }\n", out);
}

}  // namespace funcgen
