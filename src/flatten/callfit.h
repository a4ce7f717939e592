// Checks that a call fits the circuit it calls.
#pragma once

#include "model/records.h"

// Compares the call's port counts, widths and active levels with the
// definition's, reporting each difference; after any, lists the call
// statement on standard error and returns false.
bool call_fits(network* definition, gate* call);
