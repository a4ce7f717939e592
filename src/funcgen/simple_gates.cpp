// Simple gates, inverters and buffers: one statement over whole words.
#include "cgen/put.h"
#include "funcgen/gate_code.h"
#include "model/globals.h"
#include "model/program.h"

namespace funcgen {

void simple_gate_code(const gate* g, const GateWidths& w, std::FILE* out)
{
    if (cktbad) return;
    const std::string& o = g->pins[g->input_count]->cname;
    const std::string& a = g->pins[0]->cname;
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
        cgen::put(out, "   ", o, w.word == 1 ? " = !" : " = ~", a, ";\n");
        return;
    case gt::BUF:
        cgen::put(out, "   ", o, " = ", a, ";\n");
        return;
    default:
        return;
    }
    // A one-bit signal is true when non-zero, so it may hold 1 or all ones;
    // exclusive-or of those two must compare truth values, not bits.
    bool truth = w.word == 1 && (g->type == gt::XOR || g->type == gt::XNOR);
    std::string& line = cgen::fresh_line("   ");
    line += o;
    line += " = ";
    if (inverted) line += negate;
    for (int i = 0; i < g->input_count; ++i) {
        if (i) line += join;
        const std::string& name = g->pins[i]->cname;
        if (truth) {
            line += '(';
            line += name;
            line += "!=0)";
        } else {
            line += name;
        }
    }
    line += inverted ? ");\n" : ";\n";
    cgen::put(out, line);
}

}  // namespace funcgen
