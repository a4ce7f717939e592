#include "flatten/merge.h"

#include <algorithm>
#include <climits>

#include "flatten/netfuse.h"
#include "model/dictionary.h"
#include "model/pool.h"
#include "model/release.h"
#include "model/space.h"

namespace {

// `mark` of a call gate that has been merged away but is still listed in
// its nets' pins until finish().
constexpr int REMOVED = INT_MIN;

bool is_removed(const gate* g) { return g->mark == REMOVED; }

fault* last_fault(fault* list)
{
    while (list && list->next) list = list->next;
    return list;
}

}  // namespace

CallMerger::CallMerger(network* nw) : nw_(nw)
{
    // A joined net's mark holds its place in joined_ plus one.
    for (net* n : nw->netlist) n->mark = 0;
    attr_tail_ = last_attr(nw->attributes);
    fault_tail_ = last_fault(nw->faults);
}

int CallMerger::joined(net* n)
{
    if (n->mark > 0) return n->mark - 1;
    Joined j{n, {}, last_attr(n->attributes)};
    j.drivers.assign(n->pins.begin() + n->input_count, n->pins.end());
    n->pins.resize(n->input_count);
    joined_.push_back(std::move(j));
    n->mark = static_cast<int>(joined_.size());
    return n->mark - 1;
}

void CallMerger::remove_call(int index)
{
    gate* g = nw_->gatelist[index];
    nw_->gatelist[index] = nullptr;
    g->mark = REMOVED;
    removed_.push_back(g);
    for (net* n : g->pins)
        if (n) joined(n);
}

void CallMerger::merge(int index, network* copy)
{
    SpaceScope scope("cmbnet");
    gate* call = nw_->gatelist[index];
    remove_call(index);

    const int ports = copy->input_count + copy->output_count;
    for (int k = 0; k < ports; ++k) {
        net* port = copy->netlist[k];
        Joined& j = joined_[joined(call->pins[k])];
        fuse_net(j.n, port, j.attr_tail);
        j.n->pins.insert(j.n->pins.end(), port->pins.begin(), port->pins.begin() + port->input_count);
        j.drivers.insert(j.drivers.end(), port->pins.begin() + port->input_count, port->pins.end());
        release_net(port);
    }

    if (copy->faults) {
        (fault_tail_ ? fault_tail_->next : nw_->faults) = copy->faults;
        fault_tail_ = last_fault(copy->faults);
        nw_->fault_count += copy->fault_count;
    }
    if (copy->attributes) {
        (attr_tail_ ? attr_tail_->next : nw_->attributes) = copy->attributes;
        attr_tail_ = last_attr(copy->attributes);
    }
    nw_->attr_count += copy->attr_count;

    nw_->gatelist.insert(nw_->gatelist.end(), copy->gatelist.begin(), copy->gatelist.end());
    nw_->netlist.insert(nw_->netlist.end(), copy->netlist.begin() + ports, copy->netlist.end());
    nw_->gate_count = static_cast<int>(nw_->gatelist.size());
    nw_->net_count = static_cast<int>(nw_->netlist.size());

    if (copy->id) release_entry(copy->id);
    release_record(copy);
}

void CallMerger::finish()
{
    std::erase(nw_->gatelist, nullptr);
    nw_->gate_count = static_cast<int>(nw_->gatelist.size());

    for (Joined& j : joined_) {
        net* n = j.n;
        std::erase_if(n->pins, is_removed);
        std::erase_if(j.drivers, is_removed);
        n->input_count = static_cast<int>(n->pins.size());
        n->output_count = static_cast<int>(j.drivers.size());
        n->pins.insert(n->pins.end(), j.drivers.begin(), j.drivers.end());
        n->mark = 0;
    }
    joined_.clear();

    // A fault declared on a call that has been expanded has no gate left;
    // it keeps the call's name.
    int k = 0;
    for (fault* f = nw_->faults; f && k < nw_->fault_count; f = f->next, ++k) {
        if (f->gate && is_removed(f->gate)) {
            f->gatename = f->gate->name();
            f->gate = nullptr;
        }
    }

    for (gate* g : removed_) {
        release_attributes(g->attributes);
        if (g->id) release_entry(g->id);
        release_record(g);
    }
    removed_.clear();
}

void merge_circuit_copy(network* nw, network* copy, int index)
{
    CallMerger merger(nw);
    merger.merge(index, copy);
    merger.finish();
}
