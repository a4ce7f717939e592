// Reads the text of a BLIF file into a Design.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "blif/design.h"

namespace blif {

// Throws Error at the first line that is not BLIF. Timing and other lines
// without a logic meaning are skipped; one notice per such keyword (with the
// line of its first use) is added to `notices`.
Design read_design(std::istream& in, std::vector<std::string>& notices);

}  // namespace blif
