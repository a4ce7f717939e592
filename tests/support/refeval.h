// A reference evaluator for flat gate networks, independent of the code
// generators: it computes each net's value from its driver, recursively,
// for one input vector. Handles and, or, not, nand, nor, xor, xnor, buff
// and buf gates, constant nets and undriven nets (0).
#pragma once

#include <random>
#include <string>
#include <vector>

#include "model/records.h"

namespace refeval {
// Values of the primary outputs (outputs() order) for the values of the
// primary inputs (inputs() order, missing ones 0).
std::vector<int> evaluate(network* nw, const std::vector<int>& inputs);

// The output line a simulator prints: values in hex, comma separated.
std::string output_line(const std::vector<int>& outputs);
// One input vector line: values separated by blanks.
std::string vector_line(const std::vector<int>& inputs);

// Seeded random 0/1 vectors.
std::vector<std::vector<int>> random_vectors(int inputs, int count, unsigned seed);

// Seeded random vectors, then all ones and every single zero (each
// followed by all ones again), which wide gates need to show a wrong count.
std::vector<std::vector<int>> test_vectors(int inputs, int random_count, unsigned seed);

// Vectors and the expected simulator output (one line per vector).
struct Expected {
    std::string input;
    std::string output;
};
Expected expect(network* nw, const std::vector<std::vector<int>>& vectors);
}  // namespace refeval
