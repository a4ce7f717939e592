// Access to a gate's pins and the widths the gate generators check.
#pragma once

#include "model/records.h"

namespace funcgen {

inline net* pin_net(const gate* g, int n) { return g->pins[n]; }
inline const char* pin_name(const gate* g, int n) { return g->pins[n]->cname.c_str(); }
inline int pin_width(const gate* g, int n) { return g->pins[n]->width; }
// The n-th output (0 = the first).
inline net* out_net(const gate* g, int n = 0) { return g->pins[g->input_count + n]; }

// Widths of one gate: the widest input and output, the word width (the
// larger of the two), and whether all inputs, all outputs and both sides
// share one width.
struct GateWidths {
    int in = 0;
    int out = 0;
    int word = 0;
    bool uniform = true;
};

GateWidths gate_widths(const gate* g);

}  // namespace funcgen
