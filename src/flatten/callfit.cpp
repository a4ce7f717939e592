#include "flatten/callfit.h"

#include <cstdio>

#include "frontend/listing.h"
#include "model/globals.h"

namespace {

// Compares one pin of the call with the definition's port at the same
// position; `side` is "input" or "output". True when they agree.
bool port_fits(const char* name, const char* side, int k, const net* call, const net* def)
{
    if (!call || !def) return true;
    bool fits = true;
    if (call->width != def->width) {
        std::fprintf(stderr, "%s %s %d call has width %d, definition has width %d\n", name, side, k,
                     call->width, def->width);
        fits = false;
    }
    if ((call->flags ^ def->flags) & ACTIVE_LOW) {
        if (def->flags & ACTIVE_LOW)
            std::fprintf(stderr, "%s %s %d call is active HIGH, definition is active LOW\n", name, side, k);
        else
            std::fprintf(stderr, "%s %s %d call is active LOW, definition is active HIGH\n", name, side, k);
        fits = false;
    }
    return fits;
}

bool reject(gate* call)
{
    cktbad = 1;
    list_gate(call, stderr);
    return false;
}

}  // namespace

bool call_fits(network* definition, gate* call)
{
    const char* name = definition->name();
    bool fits = true;
    if (definition->input_count != call->input_count) {
        std::fprintf(stderr, "%s Call and definition have different input_counts\n", name);
        fits = false;
    }
    if (definition->output_count != call->output_count) {
        std::fprintf(stderr, "%s Call and definition have different output_counts\n", name);
        fits = false;
    }
    if (definition->io_count > 0) {
        std::fprintf(stderr, "%s Definition has ioputs\n", name);
        fits = false;
    }
    if (!fits) return reject(call);

    for (int k = 0; k < call->input_count; ++k)
        fits &= port_fits(name, "input", k, call->pins[k], definition->inputs()[k]);
    for (int k = 0; k < call->output_count; ++k)
        fits &= port_fits(name, "output", k, call->pins[call->input_count + k], definition->outputs()[k]);
    return fits || reject(call);
}
