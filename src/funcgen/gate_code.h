// Gate code of the network function: one call per gate that is not a
// circuit call, at the gate's place in the dependency order.
#pragma once

#include <cstdio>

#include "funcgen/pins.h"
#include "model/records.h"

namespace funcgen {

// Checks the gate's widths, then writes its statements (or hands a
// functional block to its generator). Errors go to standard error and set
// cktbad.
void write_gate_code(gate* g, std::FILE* out);

// The families write_gate_code hands gates to; each runs its own width checks
// first. Simple gates and and-or-invert gates write only while no error is
// pending.
void simple_gate_code(const gate* g, const GateWidths& w, std::FILE* out);
void aoi_code(const gate* g, std::FILE* out);
void tristate_code(const gate* g, const GateWidths& w, std::FILE* out);
void flipflop_code(const gate* g, const GateWidths& w, std::FILE* out);
void expand_code(const gate* g, std::FILE* out);
void distribute_code(const gate* g, std::FILE* out);
void collect_code(const gate* g, std::FILE* out);

}  // namespace funcgen
