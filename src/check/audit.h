// Structural audit of the flattened top network.
#pragma once

#include "model/records.h"

// flags: 1 report calls of undefined circuits, 2 audited as a called circuit.
void audit(network* nw, int flags);
