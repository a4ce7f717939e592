// Hand-built networks for listing and dump tests, made without the parser
// or the dictionary: records come straight from the pools, names from
// unlinked dictionary entries.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/pool.h"
#include "model/records.h"

namespace testnet {

inline dicte* entry(const std::string& name, short kind, void* value)
{
    dicte* e = make_record<dicte>();
    e->name = name;
    e->type = kind;
    e->value = value;
    return e;
}

inline attrhold* attribute(const std::string& name, std::vector<std::string> values)
{
    attrhold* a = make_record<attrhold>();
    a->name = name;
    a->values = std::move(values);
    return a;
}

// Appends an attribute to a list and counts it.
inline attrhold* add_attribute(attrhold*& list, int& count, const std::string& name,
                               std::vector<std::string> values)
{
    attrhold** end = &list;
    while (*end) end = &(*end)->next;
    *end = attribute(name, std::move(values));
    ++count;
    return *end;
}

class Builder {
public:
    // An empty name gives an anonymous network.
    explicit Builder(const std::string& name = "")
    {
        nw = make_record<network>();
        if (!name.empty()) nw->id = entry(name, DICT_NETWORK, nw);
    }

    // Ports must be added before internal nets: inputs, outputs, then io.
    net* input(const std::string& name) { ++nw->input_count; return add_net(name, PI); }
    net* output(const std::string& name) { ++nw->output_count; return add_net(name, PO); }
    net* io(const std::string& name) { ++nw->io_count; return add_net(name, PIO); }
    net* wire(const std::string& name, unsigned flags = 0) { return add_net(name, flags); }

    // A gate connected to existing nets (looked up by name).
    gate* add_gate(const std::string& name, const std::string& ctype,
                   std::initializer_list<const char*> ins,
                   std::initializer_list<const char*> outs, int type = 1)
    {
        gate* g = make_record<gate>();
        if (!name.empty()) g->id = entry(name, DICT_GATE, g);
        g->ctype = ctype;
        g->type = type;
        for (const char* in : ins) connect(g, find(in), true);
        for (const char* out : outs) connect(g, find(out), false);
        append_gate(g);
        return g;
    }

    // A ROM or PLA word gate holding field texts.
    gate* add_word(const std::string& ctype, int type, int input_count,
                   std::vector<std::string> words)
    {
        gate* g = make_record<gate>();
        g->ctype = ctype;
        g->type = type;
        g->input_count = input_count;
        g->output_count = static_cast<int>(words.size()) - input_count;
        g->words = std::move(words);
        append_gate(g);
        return g;
    }

    fault* add_fault(gate* g, short dir, short pos, int type, const char* type2 = nullptr)
    {
        fault* f = make_record<fault>();
        f->gate = g;
        f->gatename = g ? g->name() : "";
        f->dir = dir;
        f->pos = pos;
        f->type = type;
        if (type2) {
            f->has_type2 = true;
            f->type2 = type2;
        }
        fault** end = &nw->faults;
        while (*end) end = &(*end)->next;
        *end = f;
        ++nw->fault_count;
        return f;
    }

    net* find(const std::string& name) const
    {
        for (net* n : nw->netlist)
            if (name == n->name()) return n;
        return nullptr;
    }

    network* nw;

private:
    net* add_net(const std::string& name, unsigned flags)
    {
        net* n = make_record<net>();
        n->id = entry(name, DICT_NET, n);
        n->flags = static_cast<unsigned short>(flags);
        nw->netlist.push_back(n);
        ++nw->net_count;
        return n;
    }

    void append_gate(gate* g)
    {
        nw->gatelist.push_back(g);
        ++nw->gate_count;
    }

    // Readers go before the drivers of the net, drivers at the end.
    static void connect(gate* g, net* n, bool reader)
    {
        if (reader) {
            g->pins.insert(g->pins.begin() + g->input_count, n);
            ++g->input_count;
        } else {
            g->pins.push_back(n);
            ++g->output_count;
        }
        if (!n) return;
        if (reader) {
            n->pins.insert(n->pins.begin() + n->input_count, g);
            ++n->input_count;
            n->flags |= GI;
        } else {
            n->pins.push_back(g);
            ++n->output_count;
            n->flags |= GO;
        }
    }
};

// Collects what a writer prints to a stream.
template <class Write>
std::string capture(Write write)
{
    std::FILE* out = std::tmpfile();
    write(out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

}  // namespace testnet
