// Pieces of the threaded code that makec writes in turn.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "eventgen/asmtext.h"
#include "model/records.h"

namespace eventgen {
// Stops the run (exit 100) at a net driven by more than one gate.
void refuse_multiple_drivers(const network* nw);
// Highest gate count a counter routine must hold: the largest fan-in of
// the and, or, nand and nor gates, at least 10.
int counter_limit(const network* nw);
// Routines that have a label cell, in cell order.
std::vector<std::string> cell_labels(int limit);
// Label cells, Outputs, Head, level trailers, net and gate shadows.
void write_records(network* nw, const AsmText& text, int limit);
// The simulating function with its event routines.
void write_function(network* nw, std::FILE* out, const AsmText& text, int limit);
}  // namespace eventgen
