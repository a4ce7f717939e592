// Bit elements: expand widens a bit to a word, distribute splits a word
// into fields, collect joins fields into a word. Fields are numbered from
// the most significant bit.
#include "funcgen/fragments.h"
#include "funcgen/gate_code.h"
#include "funcgen/position.h"
#include "model/globals.h"

namespace funcgen {
namespace {

void report(const gate* g, const char* message, const net* x = nullptr)
{
    std::fprintf(stderr, message, g->name(), x ? x->name() : "");
    cktbad = 1;
}

// The messages of one bit element; the fields are its outputs
// (distribute) or its inputs (collect).
struct FieldMessages {
    const char* count;
    const char* negative_start;
    const char* mismatch;
    const char* beyond_position;
    const char* beyond_sum;
};

const FieldMessages distribute_messages{
    "Gate %s number of position must equal number of outputs\n",
    "Gate %s output %s starting position is negative\n",
    "Gate %s output %s width does not match position width\n",
    "Gate %s position width for %s exceeds input\n",
    "Gate %s output width exceeds input\n",
};

const FieldMessages collect_messages{
    "Gate %s number of positions must equal number of inputs\n",
    "Gate %s input %s starting position is negative\n",
    "Gate %s input %s width does not match position width\n",
    "Gate %s position width exceeds output\n",
    "Gate %s input width exceeds output\n",
};

// Walks the fields of one bit element: from the "position" attribute when
// the gate has one, else consecutive fields from the most significant end.
class Fields {
public:
    Fields(const gate* g, int count, int word, const FieldMessages& m)
        : g_(g), word_(word), m_(m), position_(position_attribute(g))
    {
        if (position_ && position_->value_count() != count) {
            report(g, m.count);
            ok_ = false;
        }
    }

    bool ok() const { return ok_; }

    // The bit after field k, whose net is x; -1 after reporting an error.
    int end(int k, const net* x)
    {
        if (!position_) {
            sum_ += x->width;
            if (sum_ <= word_) return sum_;
            report(g_, m_.beyond_sum);
            return -1;
        }
        Field f = parse_position(position_->values[k]);
        if (!f.valid) {
            std::fprintf(stderr, "Gate %s position %s is out of range\n", g_->name(), position_->values[k].c_str());
            cktbad = 1;
            return -1;
        }
        if (f.start < 0) {
            report(g_, m_.negative_start, x);
            f.start = -f.start;
        }
        if (f.width < 0) {
            report(g_, "Gate %s output %s width is negative\n", x);
            f.width = -f.width;
        }
        if (f.width != x->width) {
            report(g_, m_.mismatch, x);
            return -1;
        }
        if (f.start + f.width <= word_) return f.start + f.width;
        report(g_, m_.beyond_position, x);
        return -1;
    }

    bool positioned() const { return position_ != nullptr; }

private:
    const gate* g_;
    int word_;
    const FieldMessages& m_;
    const attrhold* position_;
    bool ok_ = true;
    int sum_ = 0;
};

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
    std::fprintf(out, "   %s = (%s?~0:0);\n", out_net(g)->cname.c_str(), pin_name(g, 0));
}

void distribute_code(const gate* g, std::FILE* out)
{
    if (!has_pins(g, 1, 0)) return;
    const char* i = pin_name(g, 0);
    int Wi = pin_width(g, 0);
    Fields fields(g, g->output_count, Wi, distribute_messages);
    for (int k = 0; fields.ok() && k < g->output_count; ++k) {
        const net* o = out_net(g, k);
        int end = fields.end(k, o);
        if (end == Wi)
            std::fprintf(out, "   %s = %s & 0x%x;\n", o->cname.c_str(), i, low_mask(o->width));
        else if (end >= 0)
            std::fprintf(out, "   %s = (%s>>%d) & 0x%x;\n", o->cname.c_str(), i, Wi - end, low_mask(o->width));
    }
}

void collect_code(const gate* g, std::FILE* out)
{
    if (!has_pins(g, 0, 1)) return;
    const char* o = out_net(g)->cname.c_str();
    int Wo = out_net(g)->width;
    Fields fields(g, g->input_count, Wo, collect_messages);
    for (int k = 0; fields.ok() && k < g->input_count; ++k) {
        const net* x = pin_net(g, k);
        int w = x->width;
        int end = fields.end(k, x);
        if (end == Wo) {
            std::fprintf(out, "   %s = (%s&0x%x)|(%s&0x%x);\n", o, o, high_mask(w), x->cname.c_str(), low_mask(w));
        } else if (end >= 0) {
            int shift = Wo - end;
            const char* form = fields.positioned() ? "   %s=(%s&0x%x)|((%s&0x%x)<<%d);\n"
                                                   : "   %s=(%s&0x%x) | ((%s&0x%x)<<%d);\n";
            std::fprintf(out, form, o, o, ~(low_mask(w) << shift), x->cname.c_str(), low_mask(w), shift);
        }
    }
}

}  // namespace funcgen
