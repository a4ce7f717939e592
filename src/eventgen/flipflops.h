// One-bit flip-flops in the event-driven simulator. A flip-flop's outputs
// are sources of level 0, like primary inputs, and its inputs are sinks: a
// reader shadow keeps the current value of each input pin in a pin record
// and puts the flip-flop on the list of those to examine. After each vector
// the simulator computes the next state of the listed flip-flops, in the
// order the functional simulator updates them, and splices the shadow
// blocks of the outputs that change into level list 0 for the next vector.
#pragma once

#include <cstdio>

#include "model/program.h"
#include "model/records.h"

namespace eventgen {
inline bool is_flipflop_gate(const gate* g) { return g && is_flipflop(g->type); }

// Whether a net is driven by a gate of the threaded code (and not by a
// flip-flop, whose outputs change from the main program like inputs).
inline bool gate_driven(const net* n) { return n->output_count > 0 && !is_flipflop_gate(n->driver(0)); }

bool has_flipflops(const network* nw);

// Initial values: true outputs 0, complement outputs 1.
void init_flipflop_outputs(gate* g);

// Numbers the pin records and fixes the order of examination; called
// after levelization, before the shadows are numbered.
void plan_flipflops(network* nw);
// The number of the pin record that reader shadow j of net n keeps when
// its reader is a flip-flop.
int flipflop_pin_record(const net* n, int j);
// Position of flip-flop g in Ffrecs, whose State is its true output.
int flipflop_record(const gate* g);
// Pin and flip-flop records with the tables they are filled from, their
// linking function link_flipflops, the marking helper and the end-of-step
// function; written after the shadow tables, before link_records.
void write_flipflop_records(network* nw, std::FILE* out);
// The event routines FFIN and FFIN1 of flip-flop reader shadows.
void write_flipflop_routines(std::FILE* out, bool count_gates);
// The call in the main loop that ends a vector's step.
void write_flipflop_step_call(const network* nw, std::FILE* out);
}  // namespace eventgen
