#include "flatten/expand.h"

#include "flatten/callcycle.h"
#include "flatten/callee.h"
#include "flatten/merge.h"
#include "model/globals.h"

// Walks the gates in order; the gates of each copy are appended, so calls
// inside copies are reached later in the same walk and nested calls are
// flattened to any depth.
void expand(network* nw)
{
    if (cktbad || !nw) return;
    if (report_call_cycles(nw)) return;
    CallMerger merger(nw);
    for (std::size_t i = 0; i < nw->gatelist.size(); ++i) {
        gate* g = nw->gatelist[i];
        network* definition = expandable_callee(g);
        if (!definition) continue;
        if (network* copy = replicate(definition, g)) merger.merge(static_cast<int>(i), copy);
    }
    merger.finish();
}
