// The multiplexer (one of several data inputs to the output) and the
// demultiplexer (the data input to one of several outputs).
#include "funcgen/blockrules.h"
#include "funcgen/blocks.h"

namespace funcgen {
namespace {

// The smallest s with 2^s + s not below n.
int select_bits(int n)
{
    int s = 0;
    while (power_of_two(s) + s < n) ++s;
    return s;
}

void switch_on_bits(const gate* g, int first, int count, std::FILE* out)
{
    std::fputs("   switch (", out);
    write_terms(out, g, first, count);
    std::fputs(")\n   {\n", out);
}

void switch_on_word(const net* select, int bits, std::FILE* out)
{
    std::fprintf(out, "   switch (%s&%d)\n   {\n", select->cname.c_str(), decimal_mask(bits));
}

// One case per data input, O = data input k.
void copy_cases(const gate* g, int data, std::FILE* out)
{
    for (int k = 0; k < data; ++k)
        std::fprintf(out, "      case %d: %s = %s; break;\n", k, output_name(g, 0), input_name(g, k));
    std::fputs("   }\n", out);
}

// Reports "<format>" with the gate and the pin's name for every input in
// [first, last) whose width is not `width`; false when any was.
bool inputs_of_width(const gate* g, int first, int last, int width, const char* format)
{
    bool good = true;
    for (int i = first; i < last; ++i) {
        if (g->pins[i]->width != width) {
            report_error(format, g->name(), g->pins[i]->name());
            good = false;
        }
    }
    return good;
}

// Bit selection: one bit of a data word by a select word or select bits.
void mux_bit(gate* g, std::FILE* out)
{
    const int n = g->input_count;
    const net* data = g->pins[0];
    const int w = data->width;
    int s = 0;
    while (power_of_two(s) < w) ++s;
    const int d = static_cast<int>(power_of_two(s));
    if (n == 2) {
        if (g->pins[1]->width != s) {
            report_error("MUX %s input 1 invalid width\n", g->name());
            return;
        }
    } else if (n != s + 1) {
        report_error("MUX %s invalid input count 3\n", g->name());
        return;
    } else {
        bool good = true;
        for (int i = 1; i < n; ++i) {
            if (!one_bit(g->pins[i])) {
                report_error("MUX %s input %d invalid width\n", g->name(), i);
                good = false;
            }
        }
        if (!good) return;
    }
    if (d != w) {
        report_error("MUX %s Invalid input or control width\n", g->name());
        return;
    }
    if (n == 2)
        switch_on_word(g->pins[1], s, out);
    else
        switch_on_bits(g, 1, s, out);
    for (int k = 0; k < d; ++k)
        std::fprintf(out, "      case %d: %s = 1&(%s>>%d); break;\n", k, output_name(g, 0), data->cname.c_str(),
                     d - 1 - k);
    std::fputs("   }\n", out);
}

// Initial (inactive) values of one-bit demux outputs.
void demux_initial(const gate* g, std::FILE* out)
{
    for (int k = 0; k < g->output_count; ++k)
        std::fprintf(out, "   %s = %d;\n", output_name(g, k), active_low(g->pins[g->input_count + k]) ? 1 : 0);
}

// One case per output giving it the data, complemented where exactly one
// of the two is active low.
void demux_switch_body(const gate* g, std::FILE* out)
{
    const net* D = g->pins[0];
    for (int k = 0; k < g->output_count; ++k) {
        const bool flip = active_low(g->pins[g->input_count + k]) != active_low(D);
        std::fprintf(out, flip ? "      case %d: %s = !%s; break;\n" : "      case %d: %s = %s; break;\n", k,
                     output_name(g, k), D->cname.c_str());
    }
    std::fputs("   }\n", out);
}

// Word output: the data bit shifted to the selected position.
template <class Code>
void demux_shift(const gate* g, std::FILE* out, Code write_code)
{
    const net* D = g->pins[0];
    const net* o = g->pins[g->input_count];
    std::fprintf(out, "   %s = %s", o->cname.c_str(), active_low(o) ? "~" : "");
    std::fprintf(out, active_low(D) ? "((!(1&%s))<<(%d-" : "((1&%s)<<(%d-", D->cname.c_str(), o->width - 1);
    write_code();
    std::fputs("));\n", out);
}

}  // namespace

void mux_code(gate* g, int W, std::FILE* out)
{
    const int n = g->input_count;
    if (n < 2) {
        report_error("MUX %s Invalid input count 1\n", g->name());
        return;
    }
    if (g->output_count != 1) {
        report_error("MUX %s Invalid output count\n", g->name());
        return;
    }
    const net* O = g->pins[n];
    if (W == 1) {
        const int s = select_bits(n);
        if (power_of_two(s) + s != n) {
            report_error("MUX %s Invalid input count 2\n", g->name());
            return;
        }
        switch_on_bits(g, n - s, s, out);
        copy_cases(g, n - s, out);
    } else if (g->pins[0]->width >= 2 && one_bit(O)) {
        mux_bit(g, out);
    } else if (one_bit(g->pins[n - 1])) {
        if (O->width != W) {
            report_error("MUX %s Invalid output width\n", g->name());
            return;
        }
        const int s = select_bits(n);
        if (power_of_two(s) + s != n) {
            report_error("MUX %s Invalid input count 4\n", g->name());
            return;
        }
        const int d = n - s;
        bool good = inputs_of_width(g, 0, d, W, "MUX %s input %s Invalid width\n");
        good = inputs_of_width(g, d, n, 1, "MUX %s input %s Invalid width\n") && good;
        if (!good) return;
        switch_on_bits(g, d, s, out);
        copy_cases(g, d, out);
    } else {
        const int s = g->pins[n - 1]->width;
        if (power_of_two(s) + 1 != n) {
            report_error("MUX %s Invalid input count 5\n", g->name());
            return;
        }
        if (!inputs_of_width(g, 0, n - 1, O->width, "MUX %s input %s Invalid width\n")) return;
        switch_on_word(g->pins[n - 1], s, out);
        copy_cases(g, n - 1, out);
    }
}

void demux_code(gate* g, int W, std::FILE* out)
{
    const int n = g->input_count;
    const int m = g->output_count;
    if (n < 2) {
        report_error("DEMUX %s Invalid input count\n", g->name());
        return;
    }
    const net* D = g->pins[0];
    if (W == 1) {
        if (m != power_of_two(n - 1)) {
            report_error("DEMUX %s Invalid input/output count\n", g->name());
            return;
        }
        demux_initial(g, out);
        switch_on_bits(g, 1, n - 1, out);
        demux_switch_body(g, out);
    } else if (m > 0 && one_bit(g->pins[n])) {
        bool good = true;
        for (int k = 0; k < m; ++k) {
            if (!one_bit(g->pins[n + k])) {
                report_error("DEMUX %s output %s Invalid width\n", g->name(), g->pins[n + k]->name());
                good = false;
            }
        }
        if (!good) return;
        if (!one_bit(D)) {
            report_error("DEMUX %s input %s Invalid width\n", g->name(), D->name());
            return;
        }
        if (n != 2) {
            report_error("DEMUX %s Invalid input count\n", g->name());
            return;
        }
        const net* select = g->pins[1];
        if (m != power_of_two(select->width)) {
            report_error("DEMUX %s Invalid output count\n", g->name());
            return;
        }
        demux_initial(g, out);
        std::fprintf(out, "   switch (%d&%s)\n   {\n", decimal_mask(select->width), select->cname.c_str());
        demux_switch_body(g, out);
    } else if (one_bit(g->pins[1])) {
        if (!inputs_of_width(g, 0, n, 1, "DEMUX %s input %s Invalid width\n")) return;
        if (m != 1) {
            report_error("DEMUX %s Invalid output count\n", g->name());
            return;
        }
        if (g->pins[n]->width != power_of_two(n - 1)) {
            report_error("DEMUX %s Invalid output width\n", g->name());
            return;
        }
        demux_shift(g, out, [&] {
            std::fputs("(", out);
            write_terms(out, g, 1, n - 1);
            std::fputs(")", out);
        });
    } else {
        if (n != 2) {
            report_error("DEMUX %s Invalid input count\n", g->name());
            return;
        }
        if (m != 1) {
            report_error("DEMUX %s Invalid output count\n", g->name());
            return;
        }
        if (!one_bit(D)) {
            report_error("DEMUX %s input %s invalid width\n", g->name(), D->name());
            return;
        }
        const net* select = g->pins[1];
        if (g->pins[n]->width != power_of_two(select->width)) {
            report_error("DEMUX %s Invalid input/output width\n", g->name());
            return;
        }
        demux_shift(g, out, [&] { std::fprintf(out, "(%d&%s)", decimal_mask(select->width), select->cname.c_str()); });
    }
}

}  // namespace funcgen
