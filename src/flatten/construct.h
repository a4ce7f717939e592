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
dicte* makenet(std::string_view name, gate* g, unsigned kind);
// Registers the names as names of currcirc; consumes the list.
void anx(std::vector<std::string>& names);
// Resolves gate pins to nets (end of a circuit).
void fixgate();
// Binds the faults of the list to their gates.
void fixfault(fault* list);
// Applies the wire attributes of every net of every network of the list.
void nwfixwire(network* list);
void fixwire(net* n);
