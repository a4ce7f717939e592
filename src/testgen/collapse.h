// Equivalence fault collapsing: faults that every input vector detects
// alike fall into one class, and only one fault per class is targeted.
#pragma once

#include <vector>

#include "testgen/circuit.h"

namespace testgen {

struct Collapsed {
    std::vector<int> class_of;    // per listed fault: its class
    std::vector<Fault> targets;   // per class: the fault generated for
};

// Classes numbered in the order of their first listed fault. The rules: an
// input stuck at the controlling value of an and/or (nand/nor) equals the
// output stuck at the value it forces; an inverter's or buffer's input
// fault equals the output fault it forces; a net with a single reader that
// is no output carries its driver's output fault to that reader's pin.
Collapsed collapse_faults(const Circuit& c, const std::vector<Fault>& faults);

}  // namespace testgen
