// Circuits that call themselves can never be flattened.
#pragma once

#include "model/records.h"

// Reports every circuit that calls itself, directly or through others,
// among the circuits that expanding nw would copy:
// "NW %s calls itself through %s\n" with the circuit and the dotted names of
// the calls that lead back to it. Sets cktbad; true when one was found.
bool report_call_cycles(network* nw);
