// Simple gates, inverters and buffers: one statement over whole words.
#include "funcgen/gate_code.h"
#include "model/globals.h"
#include "model/program.h"

namespace funcgen {

void simple_gate_code(const gate* g, const GateWidths& w, std::FILE* out)
{
    if (cktbad) return;
    const char* o = pin_name(g, g->input_count);
    const char* a = pin_name(g, 0);
    const char* negate = w.word == 1 ? "!(" : "~(";
    const char* join = nullptr;  // operator between inputs
    bool inverted = false;
    switch (g->type) {
    case gt::AND: join = " & "; break;
    case gt::OR: join = " | "; break;
    case gt::XOR: join = " ^ "; break;
    case gt::NAND: join = " & "; inverted = true; break;
    case gt::NOR: join = " | "; inverted = true; break;
    case gt::XNOR: join = " ^ "; inverted = true; break;
    case gt::NOT:
    case gt::BUFI:
        std::fprintf(out, w.word == 1 ? "   %s = !%s;\n" : "   %s = ~%s;\n", o, a);
        return;
    case gt::BUF:
        std::fprintf(out, "   %s = %s;\n", o, a);
        return;
    default:
        return;
    }
    // A one-bit signal is true when non-zero, so it may hold 1 or all ones;
    // exclusive-or of those two must compare truth values, not bits.
    bool truth = w.word == 1 && (g->type == gt::XOR || g->type == gt::XNOR);
    const char* operand = truth ? "(%s!=0)" : "%s";
    std::fprintf(out, "   %s = %s", o, inverted ? negate : "");
    std::fprintf(out, operand, a);
    for (int i = 1; i < g->input_count; ++i) {
        std::fputs(join, out);
        std::fprintf(out, operand, pin_name(g, i));
    }
    std::fputs(inverted ? ");\n" : ";\n", out);
}

}  // namespace funcgen
