// cktfunc -A: test generation for the stuck-at faults of the flat top
// circuit (full scan when it holds flip-flops).
#pragma once

#include <string>

#include "model/records.h"
#include "testgen/settings.h"

namespace testgen {

// Writes BASE.vec (combinational circuit) or BASE.pat and BASE.stil (with
// flip-flops; BASE.stil also on request) and prints the report on standard
// output. On a circuit it cannot target it reports the first such gate,
// sets cktbad and writes nothing.
void generate_tests(network* top, const Settings& settings, const std::string& base);

}  // namespace testgen
