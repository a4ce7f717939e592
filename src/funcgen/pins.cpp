#include "funcgen/pins.h"

#include <algorithm>

namespace funcgen {

GateWidths gate_widths(const gate* g)
{
    GateWidths w;
    int in_first = -1, out_first = -1;
    for (int i = 0; i < g->input_count + g->output_count; ++i) {
        int width = pin_width(g, i);
        bool input = i < g->input_count;
        int& widest = input ? w.in : w.out;
        int& first = input ? in_first : out_first;
        widest = std::max(widest, width);
        if (first < 0) first = width;
        if (width != first) w.uniform = false;
    }
    if (in_first >= 0 && out_first >= 0 && in_first != out_first) w.uniform = false;
    w.word = std::max(w.in, w.out);
    return w;
}

}  // namespace funcgen
