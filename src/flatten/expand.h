// Subcircuit expansion: replaces calls of ordinary circuits by merged copies.
#pragma once

#include "model/records.h"

void expand(network* nw);
// Checks a call against its definition and returns a renamed copy, or
// nullptr after reporting a mismatch.
network* replicate(network* definition, gate* call);
