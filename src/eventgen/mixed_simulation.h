// Option -O on circuits of one-bit simple gates: the simulator gathers
// vectors in batches of up to 64 and simulates each batch either with the
// threaded code, vector by vector, or, when the batch's input changes would
// reach many gates, with one bit-parallel pass over the whole circuit (one
// 64-bit word operation per gate). Both print what the threaded code alone
// prints.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "funcgen/bitplan.h"
#include "model/code_options.h"
#include "model/records.h"

namespace eventgen {

// The bit-parallel plan of a top circuit that takes the mixed simulation:
// one-bit simple gates only, no unconnected or active-low nets (constant
// outputs only where no gate reads them, as the word pass schedules them),
// no bidirectional ports, at least one output. The gates' and nets' marks
// and links are left as the threaded code's writer set them.
std::optional<funcgen::BitPlan> plan_mixed_simulation(network* top, const CodeOptions& options);

// The word network, the choice per batch and the batch loop (hy_run, which
// needs the vector reader and printer and the threaded code before it).
void write_mixed_simulation(network* top, const funcgen::BitPlan& plan, std::FILE* out, const CodeOptions& options);

// A constant table `name` of `size` entries (a C expression) holding the
// values, then zeros.
void write_int_table(const char* type, const char* name, const char* size, const std::vector<long long>& values,
                     std::FILE* out);

// Estimated gates that a change of each primary input reaches: the sum over
// its readers of one plus their outputs' estimates, capped at the number of
// operations (reconverging paths count more than once).
std::vector<std::uint64_t> input_reach(const funcgen::BitPlan& plan);

}  // namespace eventgen
