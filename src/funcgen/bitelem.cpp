// Bit elements: expand widens a bit to a word, distribute splits a word
// into fields, collect joins fields into a word. Fields are numbered from
// the most significant bit.
#include "funcgen/fragments.h"
#include "funcgen/mwidgen.h"
#include "funcgen/position.h"
#include "model/conngbls.h"

namespace funcgen {
namespace {

// The net's name is passed even with messages that hold a single %s; fprintf ignores the extra
// argument.
void report(const gate* g, const char* message, const net* x = nullptr)
{
    std::fprintf(stderr, message, g->name(), x ? x->name() : "");
    cktbad = 1;
}

// Reads the field of pin `n` from the attribute value, reporting (and
// turning round) negative starts and widths.
Field read_field(const gate* g, const attrhold* position, int k, const net* x, bool input)
{
    Field f = parse_position(position->values[k]);
    // After the message the sign is dropped, so a start of -4 goes on as 4 and the caller can
    // still check the field's width and range.
    if (f.start < 0) {
        report(g, input ? "Gate %s input %s starting position is negative\n"
                        : "Gate %s output %s starting position is negative\n", x);
        f.start = -f.start;
    }
    if (f.width < 0) {
        report(g, "Gate %s output %s width is negative\n", x);
        f.width = -f.width;
    }
    return f;
}

// Bit elements are not counted by the audit; without the pins they need
// there is nothing to write.
bool has_pins(const gate* g, int inputs, int outputs)
{
    if (g->input_count >= inputs && g->output_count >= outputs) return true;
    report(g, "Gate %s has too few pins\n");
    return false;
}

}  // namespace

void expand_code(const gate* g, std::FILE* out)
{
    if (!has_pins(g, 1, 1)) return;
    // Any nonzero input gives all ones, which are not cut to the output's width.
    std::fprintf(out, "   %s = (%s?~0:0);\n", out_net(g)->cname.c_str(), pin_name(g, 0));
}

// Writes one statement per output. An output that fails a check is reported and skipped, and the
// later ones are still checked.
void distribute_code(const gate* g, std::FILE* out)
{
    if (!has_pins(g, 1, 0)) return;
    const char* i = pin_name(g, 0);
    int Wi = pin_width(g, 0);
    const attrhold* position = position_attribute(g);
    // The loop reads values[k] for output k, so the counts have to agree first.
    if (position && position->value_count() != g->output_count) {
        report(g, "Gate %s number of position must equal number of outputs\n");
        return;
    }
    int sum = 0;
    for (int k = 0; k < g->output_count; ++k) {
        const net* o = out_net(g, k);
        int end;
        if (position) {
            Field f = read_field(g, position, k, o, false);
            if (f.width != o->width) {
                report(g, "Gate %s output %s width does not match position width\n", o);
                continue;
            }
            // Since positions count from the top, Wi - end is the number of bits below the field.
            // For Wi = 16, start 4 and width 4, end is 8 and the shift 8, which selects bits 11 to
            // 8.
            end = f.start + f.width;
            if (end > Wi) {
                report(g, "Gate %s position width for %s exceeds input\n", o);
                continue;
            }
        } else {
            // Without positions the fields lie end to end: widths 4, 4 and 8 end at 4, 8 and 16.
            // The sum keeps the width of a field that did not fit, so those after it are reported
            // too.
            sum += o->width;
            end = sum;
            if (end > Wi) {
                report(g, "Gate %s output width exceeds input\n");
                continue;
            }
        }
        if (end == Wi)
            std::fprintf(out, "   %s = %s & 0x%x;\n", o->cname.c_str(), i, low_mask(o->width));
        else
            std::fprintf(out, "   %s = (%s>>%d) & 0x%x;\n", o->cname.c_str(), i, Wi - end, low_mask(o->width));
    }
}

// Each input gets a statement that clears its field in the output and ors in the new bits. Output
// bits that no field covers keep their earlier value, and where positions overlap the later input
// wins.
void collect_code(const gate* g, std::FILE* out)
{
    if (!has_pins(g, 0, 1)) return;
    const char* o = out_net(g)->cname.c_str();
    int Wo = out_net(g)->width;
    const attrhold* position = position_attribute(g);
    if (position && position->value_count() != g->input_count) {
        report(g, "Gate %s number of positions must equal number of inputs\n");
        return;
    }
    int sum = 0;
    for (int k = 0; k < g->input_count; ++k) {
        const net* x = pin_net(g, k);
        int w = x->width;
        int end;
        if (position) {
            Field f = read_field(g, position, k, x, true);
            if (f.width != w) {
                report(g, "Gate %s input %s width does not match position width\n", x);
                continue;
            }
            end = f.start + f.width;
            if (end > Wo) {
                report(g, "Gate %s position width exceeds output\n");
                continue;
            }
        } else {
            sum += w;
            end = sum;
            if (end > Wo) {
                report(g, "Gate %s input width exceeds output\n");
                continue;
            }
        }
        const char* xn = x->cname.c_str();
        if (end == Wo) {
            // The field lies at the bottom of the word, so no shift is needed and high_mask keeps
            // the output bits above it.
            std::fprintf(out, "   %s = (%s&0x%x)|(%s&0x%x);\n", o, o, high_mask(w), xn, low_mask(w));
        } else {
            // With Wo = 16, w = 4 and end = 8 the shift is 8: the mask 0xfffff0ff keeps all but
            // bits 8 to 11, where the input's low four bits go.
            int shift = Wo - end;
            const char* form = position ? "   %s=(%s&0x%x)|((%s&0x%x)<<%d);\n" : "   %s=(%s&0x%x) | ((%s&0x%x)<<%d);\n";
            std::fprintf(out, form, o, o, ~(low_mask(w) << shift), xn, low_mask(w), shift);
        }
    }
}

}  // namespace funcgen
