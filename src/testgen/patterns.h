// The files a test generation run writes: the vectors in the simulators'
// input format, full-scan patterns as text, and STIL; and the reading of
// vectors given back for a merge.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "testgen/circuit.h"
#include "testgen/simulate.h"

namespace testgen {

// Names and words the files show.
struct PatternNames {
    std::string circuit;
    std::vector<std::string> inputs, outputs, flipflops;
    std::string how;  // one line saying how the set was made
};

// One line per vector: a field per primary input, in declaration order.
void write_vectors(std::FILE* out, const PatternNames& names, const std::vector<Vector>& vectors);

// Per pattern: its number, scan-in state, inputs, expected outputs and
// expected scan-out state, each a string of 0 and 1 in declaration order.
void write_scan_patterns(std::FILE* out, const PatternNames& names, const Circuit& c, const std::vector<Vector>& vectors);

// The same patterns in STIL, with one scan chain through the flip-flops.
void write_stil(std::FILE* out, const PatternNames& names, const Circuit& c, const std::vector<Vector>& vectors);

// Vectors of a file written by write_vectors (combinational) or
// write_scan_patterns (with flip-flops); false when it cannot be read.
bool read_vectors(const std::string& file, const Circuit& c, std::vector<Vector>& vectors);

// The fault-free outputs (primary, then next states) of each vector.
std::vector<Vector> expected_outputs(const Circuit& c, const std::vector<Vector>& vectors);

}  // namespace testgen
