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
void write_subprogram_call(gate* g, std::FILE* out);
// Prototypes of the pending instances' subprograms.
void subprogram_prototypes(std::FILE* out);
// The subprograms of the pending instances.
void write_state_machine_function(network* instance, std::FILE* out);
void write_rom_function(network* instance, std::FILE* out);
void write_pla_function(network* instance, std::FILE* out);

// Pin index of a state-machine call's "current_state" output, or 0.
int current_state_pin(const gate* g);
// Whether a source name may serve as a C identifier: never.
int usable_as_c_name(const char* name);

}  // namespace funcgen
