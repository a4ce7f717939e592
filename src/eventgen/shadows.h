// Layout of the net shadow blocks, shared by the threaded-code writer and
// the main program: each net gets one shadow per reader, then one monitor
// shadow when it is a primary output. A driven net that would get no
// shadow at all (no readers, not an output: a no_connect net) gets a
// monitor shadow too, so its driver's block never names foreign records.
#pragma once

#include "model/records.h"

namespace eventgen {
inline bool has_monitor(const net* n)
{
    return (n->flags & PO) || (n->input_count == 0 && n->output_count > 0);
}

inline int shadow_count(const net* n) { return n->input_count + (has_monitor(n) ? 1 : 0); }

// Number of the block's last shadow; the first is the net's mark.
inline int last_shadow(const net* n) { return n->mark + shadow_count(n) - 1; }

// Numbers the net shadows (first number of each block in the net's mark)
// and the gate shadows (position in the gate array in the gate's mark).
// Returns the number of net shadows.
int number_shadows(network* nw);
}  // namespace eventgen
