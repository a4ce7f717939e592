// Net and gate merging: a replicated circuit is fused into the calling
// network in place of the call gate.
#pragma once

#include <vector>

#include "model/records.h"

// Replaces every pin of g equal to `from` by `to`.
void replace_pin_net(gate* g, net* from, net* to);
// Removes the first entry of g from the net's readers (side GI) or drivers
// (side GO); nothing when g is not there.
void remove_pin_gate(net* n, gate* g, unsigned side);
// Removes the gate at `index` from gatelist and from its nets' pins.
void remove_gate(network* nw, int index);
// Fuses a copy's port net into the caller's net. The caller's net keeps its
// name, width and place in netlist and gains the port's connections (its
// readers, the port's readers, its drivers, the port's drivers) and the
// port's flags other than the port declarations; the port's gates are
// redirected to it. Returns the caller's net; the port net is left to the
// caller to release.
net* merge_nets(net* caller, net* port);
// Replaces the call gate at `index` by the contents of `copy`, whose ports
// follow the call's pins, and releases the copy and the call gate.
void merge_circuit_copy(network* nw, network* copy, int index);

// Merges any number of copies into one network at a cost proportional to
// the merged records. Removing a call leaves an empty slot in gatelist and
// the call's entries in its nets' pins; finish() closes the slots and drops
// those entries in one pass, so that the result is what merging the copies
// one by one would give.
class CallMerger {
public:
    explicit CallMerger(network* nw);
    // The work of merge_circuit_copy for the call at `index`.
    void merge(int index, network* copy);
    // Closes the empty gate slots, settles the pins of every joined net and
    // releases the removed calls.
    void finish();

private:
    // A caller net that has been joined with ports: while merging, its pins
    // hold only the readers and the drivers wait here.
    struct Joined {
        net* n;
        std::vector<gate*> drivers;
        attrhold* attr_tail;
    };
    int joined(net* n);
    void remove_call(int index);

    network* nw_;
    std::vector<Joined> joined_;
    std::vector<gate*> removed_;
    attrhold* attr_tail_ = nullptr;
    fault* fault_tail_ = nullptr;
};
