// Transmission gates and inverting tri-state buffers: the output follows
// the data where the enable is true and keeps its value elsewhere.
#include <string>

#include "cgen/ctext.h"
#include "funcgen/fragments.h"
#include "funcgen/gate_code.h"
#include "model/globals.h"
#include "model/program.h"

namespace funcgen {
namespace {

void report(const char* message, const gate* g)
{
    std::fprintf(stderr, message, g->name());
    cktbad = 1;
}

bool is_constant(const net* x) { return x->flags & (CZERO | CONE); }

}  // namespace

void tristate_code(const gate* g, const GateWidths& w, std::FILE* out)
{
    const int W = w.word;
    net* i = pin_net(g, 0);
    net* e = pin_net(g, 1);
    net* f = pin_net(g, 2);
    net* o = pin_net(g, 3);
    if (o->width != W) report("Gate %s output has bad width\n", g);
    if (e->width != f->width) {
        std::fprintf(stderr, "Gate %s enables", g->name());
        std::fprintf(stderr, " have differing widths\n");
        cktbad = 1;
    }
    if ((i->width != 1 && i->width != W) || (e->width != 1 && e->width != W))
        report("Gate %s invalid input width combination\n", g);

    std::string name = cgen::format_text(g->name());
    const char* en = e->cname.c_str();
    const char* fn = f->cname.c_str();
    // Complementary within the enable's width: a variable may hold set
    // bits above its width (a complement sets them), so those are masked.
    if (W == 1) {
        // One-bit enables agree by truth: a flip-flop output holds all ones.
        std::fprintf(out, "   if (!%s == !%s)\n", en, fn);
        std::fprintf(out, "      fprintf(stderr,\"GATE:%s has bad enables\\n\");               \n", name.c_str());
    } else {
        unsigned mask = low_mask(e->width);
        std::fprintf(out, "   if (((%s^%s)&0x%x) != 0x%x)\n", en, fn, mask, mask);
        std::fprintf(out, "      fprintf(stderr,\"GATE:%s", name.c_str());
        std::fprintf(out, " has bad enables at bit(s) %%d\\n\",");
        std::fprintf(out, "(~(%s^%s))&0x%x );\n", en, fn, mask);
    }

    // tbufi complements its data word in place around the statement. A
    // constant cannot be assigned, and the complement of a one-bit "all
    // ones" would still be true: those data nets are read negated instead.
    bool inverting = g->type == gt::TBUFI;
    bool in_place = inverting && i->width != 1 && !is_constant(i);
    const char* in = i->cname.c_str();
    // The complement stays within the data's width; a shift by 32 would be
    // undefined, and a 32-bit word is complemented whole.
    if (in_place && i->width == 32) std::fprintf(out, "%s = ~%s; \n", in, in);
    else if (in_place) std::fprintf(out, "%s = ~%s^(~0<<%d); \n", in, in, i->width);
    Wrap data = inverting && !in_place ? negated(i) : widened(i);
    Wrap on = widened(e), off = negated(e);
    std::fprintf(out, " %s = (%s%s%s&%s%s%s)|(%s&%s%s%s);\n", o->cname.c_str(), data.before, data.name,
                 data.after, on.before, on.name, on.after, o->cname.c_str(), off.before, off.name, off.after);
    if (in_place && i->width == 32) std::fprintf(out, "%s = ~%s;\n", in, in);
    else if (in_place) std::fprintf(out, "%s = ~%s^(~0<<%d);\n", in, in, i->width);
}

}  // namespace funcgen
