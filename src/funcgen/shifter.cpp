// The shifter: a word shifted or rotated by an amount given by a second
// input.
#include <string>

#include "cgen/target.h"
#include "funcgen/blockrules.h"
#include "funcgen/blocks.h"

namespace funcgen {

void shifter_code(gate* g, int, std::FILE* out)
{
    bool right = false, left = false, rotate = false;
    for (const attrhold* a = g->attributes; a; a = a->next) {
        if (a->name != "control") continue;
        for (const std::string& v : a->values) {
            if (v == "right") right = true;
            if (v == "left") left = true;
            if (v == "rotate") rotate = true;
        }
    }
    if (right && left) report_error("SHIFTER %s attributes are conflicted\n", g->name());
    if (!right && !left) std::fprintf(stderr, "SHIFTER %s no attribute is selected\n", g->name());

    const int n = g->input_count;
    const int expected = 1 + (right ? 1 : 0) + (left ? 1 : 0);
    if (n < expected)
        report_error("SHIFTER %s invalid input count\n", g->name());
    else if (n != expected)
        report_error("SHIFTER %s input %s invalid width(not one)\n", g->name(), g->pins[expected]->name());
    if (g->output_count == 0) {
        report_error("SHIFTER %s output %s invalid width\n", g->name(), "");
        return;
    }
    if (g->output_count > 1)
        report_error("SHIFTER %s output %s invalid width(must be one)\n", g->name(), g->pins[n + 1]->name());
    const int Wi = n > 0 ? g->pins[0]->width : 0;
    const int Wo = g->pins[n]->width;
    if (Wi != Wo) report_error("SHIFTER %s input and output widths do'nt agree\n", g->name());

    const char* A = input_name(g, 0);
    const char* S = input_name(g, 1);
    const char* O = output_name(g, 0);
    std::fputs("   {\n", out);
    if (rotate) std::fprintf(out, "      unsigned %s mask, temp;\n", cgen::word32());
    if (Wi < 32 && is_variable(A)) std::fprintf(out, "      %s = %s&0x%x;\n", A, A, hex_mask(Wi));
    if (rotate && right) {
        std::fprintf(out, "      mask = ~(-1 << %s);\n", S);
        std::fprintf(out, "      temp = (%s & mask) << (32-%s);\n", A, S);
        std::fprintf(out, "      %s = ((unsigned)%s >> %s) | temp;\n", O, A, S);
    } else if (rotate && left) {
        std::fprintf(out, "      mask = (~(-1 << %s)) << (32-%s);\n", S, S);
        std::fprintf(out, "      temp = (%s & mask) >> (32-%s);\n", A, S);
        std::fprintf(out, "      %s = (%s << %s) | temp;\n", O, A, S);
    } else if (right) {
        std::fprintf(out, "      %s = ((%s)%s>>%s);\n", O, cgen::word32(), A, S);
    } else if (left) {
        std::fprintf(out, "      %s = (%s << %s);\n", O, A, S);
    }
    if (Wo < 32) std::fprintf(out, "       %s &= 0x%x;\n", O, hex_mask(Wi));
    std::fputs("   }\n", out);
}

}  // namespace funcgen
