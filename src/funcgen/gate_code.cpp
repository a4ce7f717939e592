#include "funcgen/gate_code.h"

#include "frontend/report.h"
#include "funcgen/blocks.h"
#include "model/globals.h"
#include "model/program.h"

namespace funcgen {
namespace {

void report(const char* message, const gate* g) { report_error(message, g->name()); }

// Hands a functional block to its generator; false when `t` is none.
bool block_code(gate* g, int t, int W, std::FILE* out)
{
    switch (t) {
    case gt::MUX: mux_code(g, W, out); return true;
    case gt::DEMUX: demux_code(g, W, out); return true;
    case gt::DECODER: decoder_code(g, W, out); return true;
    case gt::ENCODER: encoder_code(g, W, out); return true;
    case gt::ALU: alu_code(g, W, out); return true;
    case gt::ADDER: adder_code(g, W, out); return true;
    case gt::COMPARATOR: comparator_code(g, W, out); return true;
    case gt::MULTIPLIER: multiplier_code(g, W, out); return true;
    case gt::DIVIDER: divider_code(g, W, out); return true;
    case gt::REGISTER: register_code(g, W, out, 3); return true;
    case gt::COUNTER: counter_code(g, W, out, 3); return true;
    }
    if (t == codes().shifter && t != 0) {
        shifter_code(g, W, out);
        return true;
    }
    if (t == codes().ram) {
        ram_code(g, W, out, 3);
        return true;
    }
    return false;
}

}  // namespace

void write_gate_code(gate* g, std::FILE* out)
{
    GateWidths w = gate_widths(g);
    if (w.in > 32)
        report("Gate %s input has width > 32\n", g);
    else if (w.out > 32)
        report("Gate %s output has width > 32\n", g);

    int t = g->type;
    if (t >= gt::AND && t <= gt::BUFI && !w.uniform) report("Gate %s inputs have differing widths\n", g);

    if (t == gt::BUFF) {
        if (w.uniform) std::fprintf(out, "   %s = %s;\n", out_net(g)->cname.c_str(), pin_name(g, 0));
    } else if (t == gt::AOI || t == gt::OAI) {
        aoi_code(g, out);
    } else if (t >= gt::AND && t <= gt::BUFI) {
        simple_gate_code(g, w, out);
    } else if (t == gt::TGATE || t == gt::TBUFI) {
        tristate_code(g, w, out);
    } else if (is_flipflop(t)) {
        flipflop_code(g, w, out);
    } else if (t == codes().expand) {
        expand_code(g, out);
    } else if (t == codes().distribute) {
        distribute_code(g, out);
    } else if (t == codes().collect) {
        collect_code(g, out);
    } else if (!block_code(g, t, w.word, out)) {
        std::fprintf(stderr, "Don't know how to translate gate type %d\n", t);
        cktbad = 1;
    }
}

}  // namespace funcgen
