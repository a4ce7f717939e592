// Builds flat networks record by record, the shape the front end leaves
// after construction and flattening, without going through the parser.
#pragma once

#include <string>
#include <vector>

#include "model/pool.h"
#include "model/program.h"
#include "model/records.h"

// Nets are collected in four groups and gates in one list, and finish copies them into the network
// record; until then the record's lists and counts do not reflect them. Nets have to exist before
// the gates that use them, since add takes pointers and looks up no names.
class NetBuilder {
public:
    explicit NetBuilder(const std::string& name) : nw_(make_record<network>()) { nw_->id = entry(name); }

    net* input(const std::string& name) { return add_net(name, PI, inputs_); }
    // Primary inputs i0, i1, ...
    std::vector<net*> inputs(int count)
    {
        std::vector<net*> nets;
        for (int i = 0; i < count; ++i) nets.push_back(input("i" + std::to_string(i)));
        return nets;
    }
    net* output(const std::string& name, unsigned flags = 0) { return add_net(name, PO | flags, outputs_); }
    net* io(const std::string& name) { return add_net(name, PIO, ios_); }
    net* wire(const std::string& name, unsigned flags = 0) { return add_net(name, flags, internals_); }

    gate* add(int type, const std::string& ctype, const std::vector<net*>& ins,
              const std::vector<net*>& outs, const std::string& name = "")
    {
        gate* g = make_record<gate>();
        // Unnamed gates are numbered by position, counting named ones too: the third gate is g3
        // even if the first two were given names.
        g->id = entry(name.empty() ? "g" + std::to_string(gates_.size() + 1) : name);
        g->type = type;
        g->ctype = ctype;
        g->input_count = static_cast<int>(ins.size());
        g->output_count = static_cast<int>(outs.size());
        for (net* n : ins) {
            g->pins.push_back(n);
            // A reader goes in after the earlier readers and before any driver, whatever order the
            // gates are added in. With pins {r1, d1} and input_count 1 the new reader lands at
            // index 1, giving {r1, r2, d1}. The count must go up only after the insert.
            n->pins.insert(n->pins.begin() + n->input_count, g);
            ++n->input_count;
            n->flags |= GI;
        }
        for (net* n : outs) {
            g->pins.push_back(n);
            n->pins.push_back(g);
            ++n->output_count;
            n->flags |= GO;
        }
        gates_.push_back(g);
        return g;
    }

    network* finish()
    {
        // Starting from an empty list lets finish run again after more nets or gates are added
        // without repeating entries. The same network pointer comes back.
        nw_->netlist.clear();
        for (auto* group : {&inputs_, &outputs_, &ios_, &internals_})
            nw_->netlist.insert(nw_->netlist.end(), group->begin(), group->end());
        nw_->gatelist = gates_;
        nw_->input_count = static_cast<int>(inputs_.size());
        nw_->output_count = static_cast<int>(outputs_.size());
        nw_->io_count = static_cast<int>(ios_.size());
        nw_->net_count = static_cast<int>(nw_->netlist.size());
        nw_->gate_count = static_cast<int>(gates_.size());
        return nw_;
    }

private:
    static dicte* entry(const std::string& name)
    {
        dicte* e = make_record<dicte>();
        e->name = name;
        return e;
    }

    net* add_net(const std::string& name, unsigned flags, std::vector<net*>& group)
    {
        net* n = make_record<net>();
        n->id = entry(name);
        n->flags = static_cast<unsigned short>(flags);
        group.push_back(n);
        return n;
    }

    network* nw_;
    std::vector<net*> inputs_, outputs_, ios_, internals_;
    std::vector<gate*> gates_;
};
