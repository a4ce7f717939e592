// Bit-parallel fault simulation of the model: 64 input vectors per 64-bit
// word. The fault-free words are computed once per batch; a fault is
// followed from its operation through the readers of the nets it changes,
// in evaluation order, and only there.
#pragma once

#include <cstdint>
#include <queue>
#include <vector>

#include "testgen/circuit.h"

namespace testgen {

// Input vectors as bits: vector v, input i.
using Vector = std::vector<char>;

class FaultSimulator {
public:
    explicit FaultSimulator(const Circuit& c);

    // Simulates the fault-free circuit for up to 64 vectors (lane k is
    // vectors[first + k]); returns the mask of valid lanes.
    std::uint64_t load(const std::vector<Vector>& vectors, std::size_t first);
    // The lanes of the loaded batch in which the fault changes an output.
    std::uint64_t detect(const Fault& f);
    // The loaded batch's fault-free word of a net.
    std::uint64_t good_value(int net) const { return good_[net]; }

private:
    std::uint64_t eval(int o, const std::vector<std::uint64_t>& w, int forced, std::uint64_t value) const;

    const Circuit& c_;
    std::vector<std::uint64_t> good_, bad_;
    std::vector<char> queued_;
    std::vector<int> touched_;
    std::priority_queue<int, std::vector<int>, std::greater<int>> heap_;
};

// The first vector that detects each fault (-1: none), in vector order.
std::vector<long> first_detections(const Circuit& c, const std::vector<Vector>& vectors,
                                   const std::vector<Fault>& faults);

}  // namespace testgen
