// Initial net values for the all-zero input vector, computed gate by gate
// in level order, so every input value is final before a gate reads it.
#include <cstdio>

#include "eventgen/eventgen.h"
#include "eventgen/threaded.h"
#include "eventgen/flipflops.h"
#include "model/program.h"
#include "model/run_stop.h"

namespace eventgen {
namespace {

// Needs at least one input, as pins[0] is read unconditionally; a single input comes back
// unchanged. NAND over 1, 1, 0 folds to 1 & 1 = 1, then 1 & 0 = 0, and the caller's ^ 1 gives 1.
int fold_inputs(const gate* g, int (*combine)(int, int))
{
    int result = g->pins[0]->value;
    for (int i = 1; i < g->input_count; ++i) result = combine(result, g->pins[i]->value);
    return result;
}

int initial_output(const gate* g)
{
    auto both = [](int a, int b) { return a & b; };
    auto either = [](int a, int b) { return a | b; };
    auto differ = [](int a, int b) { return a ^ b; };
    switch (g->type) {
    case gt::AND: return fold_inputs(g, both);
    case gt::OR: return fold_inputs(g, either);
    case gt::NOT: return g->pins[0]->value ^ 1;
    case gt::NAND: return fold_inputs(g, both) ^ 1;
    case gt::NOR: return fold_inputs(g, either) ^ 1;
    case gt::XOR: return fold_inputs(g, differ);
    case gt::XNOR: return fold_inputs(g, differ) ^ 1;
    case gt::BUFF: return g->pins[0]->value;
    default:
        std::fprintf(stderr, "Don't know how to handle gate type %s\n", g->ctype.c_str());
        report_unhandled_type(g);
        stop_run(100);
    }
}
}  // namespace

// Must run after levelize, which sorts the gates and sets the values of constants. Flip-flops have
// level 0 there, so their outputs are set before a gate reads them.
void set_initial_values(network* nw)
{
    if (!nw) return;
    for (int i = 0; i < nw->input_count; ++i) nw->inputs()[i]->value = 0;
    for (gate* g : nw->gatelist) {
        if (is_flipflop_gate(g)) {
            init_flipflop_outputs(g);
            continue;
        }
        // Computed even when no output is connected, so an unsupported type still stops the run.
        int value = initial_output(g);
        if (g->output_count > 0 && g->pins[g->input_count]) g->pins[g->input_count]->value = value;
    }
}
}  // namespace eventgen
