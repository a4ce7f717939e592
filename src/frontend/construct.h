// Network construction: nets created on first mention, circuit names, the
// end-of-circuit step and the wire attributes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"

// Finds or creates the net `name` and records the connection of `g` as a
// reader (kind GI) or driver (kind GO); other kinds are flag bits of a
// declaration. Returns the net's entry, or nullptr after a reported clash.
dicte* find_or_make_net(std::string_view name, gate* g, unsigned kind);
// Registers the names as names of currcirc; consumes the list.
void name_circuit(std::vector<std::string>& names);
// Resolves gate pins to nets (end of a circuit).
void resolve_gate_pins();
// Binds the faults of the list to their gates.
void attach_faults(fault* list);
// Applies the wire attributes of every net of every network of the list.
void apply_wire_attributes_of_networks(network* list);
void apply_wire_attributes(net* n);
