// The comparator: less, equal and greater of two operands, as three
// one-bit outputs or one three-bit output.
#include <string>

#include "cgen/target.h"
#include "funcgen/blockrules.h"
#include "funcgen/blocks.h"

namespace funcgen {
namespace {

// False (after the messages) unless the outputs are one 3-bit word or
// three one-bit nets.
bool comparator_outputs(const gate* g)
{
    const int m = g->output_count;
    if (m != 1 && m != 3) {
        report_error("COMPARATOR %s invalid output count\n", g->name());
        return false;
    }
    bool good = true;
    for (int k = 0; k < m; ++k) {
        const net* o = g->pins[g->input_count + k];
        if (o->width != (m == 1 ? 3 : 1)) {
            report_error("COMPARATOR %s output %s invalid width\n", g->name(), o->cname.c_str());
            good = false;
        }
    }
    return good;
}

}  // namespace

void comparator_code(gate* g, int, std::FILE* out)
{
    TwoOperands ops;
    if (!two_operands(g, 0, "COMPARATOR", true, ops) || !comparator_outputs(g)) return;
    const int w = ops.width;
    const bool braces = ops.a.bits || ops.b.bits;
    const char* P = braces ? "   " : "";
    const std::string A = ops.a.bits ? "x" : input_name(g, ops.a.first);
    const std::string B = ops.b.bits ? "y" : input_name(g, ops.b.first);
    const char* a = A.c_str();
    const char* b = B.c_str();
    const char* cast = cgen::word32();
    if (braces) {
        std::fputs("   {\n", out);
        if (ops.a.bits) std::fputs("      int x;\n", out);
        if (ops.b.bits) std::fputs("      int y;\n", out);
        if (ops.a.bits) write_packing(out, "      x = ", g, ops.a);
        if (ops.b.bits) write_packing(out, "      y = ", g, ops.b);
    }
    if (w < 32) {
        for (const std::string* operand : {&A, &B})
            if (is_variable(*operand)) std::fprintf(out, "%s   %s &= %d;\n", P, operand->c_str(), decimal_mask(w));
    }
    if (g->output_count == 3) {
        const char* lt = output_name(g, 0);
        const char* eq = output_name(g, 1);
        const char* gt = output_name(g, 2);
        const int on = active_low(g->pins[g->input_count]) ? 0 : 1;
        std::fprintf(out, "%s   %s=%d;\n%s   %s=%d;\n%s   %s=%d;\n", P, lt, !on, P, eq, !on, P, gt, !on);
        std::fprintf(out, "%s   if ((%s)%s<(%s)%s) %s=%d;\n", P, cast, a, cast, b, lt, on);
        std::fprintf(out, "%s   else if ((%s)%s>(%s)%s) %s=%d;\n", P, cast, a, cast, b, gt, on);
        std::fprintf(out, "%s   else %s=%d;\n", P, eq, on);
    } else {
        const char* o = output_name(g, 0);
        const bool low = active_low(g->pins[g->input_count]);
        std::fprintf(out, "%s   if ((%s)%s<(%s)%s) %s=%d;\n", P, cast, a, cast, b, o, low ? 3 : 4);
        std::fprintf(out, "%s   else if ((%s)%s>(%s)%s) %s=%d;\n", P, cast, a, cast, b, o, low ? 6 : 1);
        std::fprintf(out, "%s   else %s=%d;\n", P, o, low ? 5 : 2);
    }
    if (braces) std::fputs("   }\n", out);
}

}  // namespace funcgen
