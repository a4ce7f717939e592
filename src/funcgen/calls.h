// Circuit calls left in the top network (state machines, ROMs, PLAs) and
// the subprograms they need.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace funcgen {

// Pending subprogram instances, chained through `next`, newest first.
extern network* asmgptr;  // state-machine instances
extern network* romgptr;  // ROM functions
extern network* plagptr;  // PLA functions

// The call of a state machine, ROM or PLA at its place in the network
// function; queues the called network's subprogram.
void sncgen(gate* g, std::FILE* out);
// Prototypes of the pending instances' subprograms.
void subprogram_prototypes(std::FILE* out);
// The subprograms of the pending instances.
void asmcgen(network* instance, std::FILE* out);
void romcgen(network* instance, std::FILE* out);
void placgen(network* instance, std::FILE* out);

// Pin index of a state-machine call's "current_state" output, or 0.
int outindex(const gate* g);
// Whether a source name may serve as a C identifier: never.
int cok(const char* name);

}  // namespace funcgen
