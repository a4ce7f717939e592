// Pieces of the threaded code that write_simulator writes in turn.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/records.h"

namespace eventgen {
// Stops the run (exit 100) at a net driven by more than one gate.
void refuse_multiple_drivers(const network* nw);
// Stops the run at the first net wider than one bit.
void refuse_wide_nets(const network* nw);
// The located companion of the message about a gate type it does not handle.
void report_unhandled_type(const gate* g);
// Highest gate count a counter routine must hold: the largest fan-in of
// the and, or, nand and nor gates, at least 10.
int counter_limit(const network* nw);
// Every event routine, in the order of their numbers (which start at 1;
// 0 stands for no routine); the flip-flop input routines come last, only
// when the network has flip-flops.
std::vector<std::string> routine_names(int limit, bool flipflops = false);
// The routine numbers as C constants: R_ followed by the routine's name.
void write_routine_numbers(std::FILE* out, int limit, bool flipflops);
// Sizes of the record arrays.
struct RecordCounts {
    int shadows = 0;  // net shadows
    int gates = 0;    // gate shadows
    int outputs = 0;  // primary outputs
    int levels = 0;   // level lists and trailers
    bool flipflops = false;  // flip-flop records, linked by link_flipflops
};
// Fields of one net shadow row and of one gate shadow row in the tables.
inline constexpr int net_shadow_fields = 5;
inline constexpr int gate_shadow_fields = 7;

// Numbers the shadows, declares the record arrays and writes the tables
// the records are filled from.
RecordCounts write_records(network* nw, std::FILE* out);
// The function that fills the records from the tables; the simulating
// function calls it once, at its first call.
void write_linker(const RecordCounts& counts, std::FILE* out);
// The simulating function with its event routines.
void write_function(network* nw, std::FILE* out, int limit, bool count_gates);
}  // namespace eventgen
