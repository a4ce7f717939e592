// Call classification: records in each call gate the kind of circuit it calls.
#pragma once

#include "model/records.h"

void classify_calls(network* list);
