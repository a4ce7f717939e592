// Nets driven by more than one gate.
#pragma once

#include "model/records.h"

// Two or more drivers, not all three-state buffers or transmission gates.
bool conflicting_drivers(const net* n);

// Reports every net of `nw` with two or more drivers that are not all
// three-state buffers or transmission gates: one located error naming the
// net and each driver's line, and a note at each driver. True when there
// was one.
bool report_conflicting_drivers(const network* nw);
