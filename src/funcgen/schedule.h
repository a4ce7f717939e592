// Dependency order of the gate code: each gate waits for one release per
// driver of each input net (and one for each input that is a primary
// input, bidirectional port, constant or unconnected net); it is queued
// when the last release arrives.
#pragma once

#include <deque>

#include "model/records.h"

namespace funcgen {

// Gate `mark` values while scheduling: > 0 releases still awaited.
constexpr int MARK_QUEUED = -1;
constexpr int MARK_WRITTEN = -2;

class Schedule {
public:
    // Sets every gate's counter and releases the primary inputs, the
    // bidirectional ports and the constant and unconnected internal nets.
    explicit Schedule(network* nw);

    // Counts one release for every reader of the net.
    void release(net* n);
    // The next gate in first-in first-out order, or nullptr.
    gate* next();

private:
    std::deque<gate*> ready_;
};

// Whether a net counts as available from the start.
bool given_net(const net* n);

// Settles a gate that the schedule has handed out: whether it gets code
// (some input is neither constant nor unconnected, or none is unconnected).
// A gate without code makes its outputs unconnected in turn.
bool settle_ready_gate(gate* g);

}  // namespace funcgen
