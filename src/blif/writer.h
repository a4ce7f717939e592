// Writes mapped circuits as a circuit description.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "blif/netlist.h"

namespace blif {

// A name as the description language reads it back: plain when it is one
// word of word characters and no keyword, else in double quotes.
std::string description_name(const std::string& name);

// The circuits in order (the first is the top), headed by a comment naming
// `source`; each with the table of BLIF signals that have no net of their
// own name.
void write_description(std::ostream& out, const std::vector<Circuit>& circuits, const std::string& source);

}  // namespace blif
