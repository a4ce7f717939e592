#include "funcgen/blockrules.h"

#include "cgen/target.h"
#include "funcgen/fragments.h"

namespace funcgen {

int decimal_mask(int w) { return static_cast<int>(low_mask(w)); }
unsigned hex_mask(int w) { return low_mask(w); }

const char* input_name(const gate* g, int i)
{
    return i >= 0 && i < g->input_count && g->pins[i] ? g->pins[i]->cname.c_str() : "";
}

const char* output_name(const gate* g, int k)
{
    return k >= 0 && k < g->output_count && g->pins[g->input_count + k] ? g->pins[g->input_count + k]->cname.c_str()
                                                                       : "";
}

const char* message_name(const net* n, bool by_cname) { return by_cname ? n->cname.c_str() : n->name(); }

bool two_operands(const gate* g, int extra, const char* block, bool by_cname, TwoOperands& ops)
{
    const int n = g->input_count;
    auto bad_count = [&] {
        report_error("%s %s invalid input count\n", block, g->name());
        return false;
    };
    if (n < extra + 2) return bad_count();
    const int b_last = n - 1 - extra;
    const bool a_bits = one_bit(g->pins[0]);
    const bool b_bits = one_bit(g->pins[b_last]);
    int w = 0;
    if (a_bits && b_bits) {
        if ((n - extra) % 2 != 0) return bad_count();
        w = (n - extra) / 2;
        ops.a = {0, w, true};
        ops.b = {w, w, true};
    } else if (a_bits) {
        w = g->pins[b_last]->width;
        if (n != w + extra + 1) return bad_count();
        ops.a = {0, w, true};
        ops.b = {b_last, 1, false};
    } else if (b_bits) {
        w = g->pins[0]->width;
        if (n != w + extra + 1) return bad_count();
        ops.a = {0, 1, false};
        ops.b = {1, w, true};
    } else {
        if (n != extra + 2) return bad_count();
        w = g->pins[0]->width;
        ops.a = {0, 1, false};
        ops.b = {1, 1, false};
        if (g->pins[1]->width != w) {
            report_error("%s %s input %s invalid width\n", block, g->name(), message_name(g->pins[1], by_cname));
            return false;
        }
    }
    ops.width = w;
    bool good = true;
    for (const Operand* op : {&ops.a, &ops.b}) {
        if (!op->bits) continue;
        for (int i = op->first; i < op->first + op->count; ++i) {
            if (!one_bit(g->pins[i])) {
                report_error("%s %s input %s invalid width\n", block, g->name(), message_name(g->pins[i], by_cname));
                good = false;
            }
        }
    }
    return good;
}

void declare_temporary(std::FILE* out, const char* name)
{
    std::fprintf(out, "      unsigned %s %s;\n", cgen::word32(), name);
}

namespace {
void write_masked_terms(std::FILE* out, const gate* g, int first, int count, int mask)
{
    for (int k = 0; k < count; ++k)
        std::fprintf(out, "%s((%d&%s)<<%d)", k ? "|" : "", mask, input_name(g, first + k), count - 1 - k);
}
}  // namespace

void write_terms(std::FILE* out, const gate* g, int first, int count) { write_masked_terms(out, g, first, count, 1); }

void write_packing(std::FILE* out, const char* lead, const gate* g, const Operand& op, int mask)
{
    std::fputs(lead, out);
    write_masked_terms(out, g, op.first, op.count, mask);
    std::fputs(";\n", out);
}

void write_spread(std::FILE* out, const gate* g, int first, int count, int mask, const char* lead,
                  const char* between)
{
    for (int k = 0; k < count; ++k)
        std::fprintf(out, "%s%s = ((__z>>%d)&%d);", k ? between : lead, output_name(g, first + k), count - 1 - k,
                     mask);
}

}  // namespace funcgen
