// Builds small flat networks record by record, the shape the front end
// leaves after construction and flattening, without the parser or the
// dictionary. The network stays consistent after every call: nets sit in
// port order (inputs, outputs, io, then wires) and all counts are current.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "model/records.h"

// Appends an attribute to a list (list order = call order) and counts it.
attrhold* add_attribute(attrhold*& list, int& count, const std::string& name, std::vector<std::string> values);

class NetBuild {
public:
    // An empty name gives an anonymous network.
    explicit NetBuild(const std::string& name = "top");

    net* input(const std::string& name, int width = 1);
    // Primary inputs i0, i1, ...
    std::vector<net*> inputs(int count);
    net* output(const std::string& name, int width = 1, unsigned flags = 0);
    net* io(const std::string& name, int width = 1);
    net* wire(const std::string& name, int width = 1, unsigned flags = 0);

    // The net called `name`, or nullptr.
    net* find(const std::string& name) const;
    // The nets called `names`, in order (nullptr where there is none).
    std::vector<net*> nets(std::initializer_list<const char*> names) const;

    // A gate reading `in` and driving `out`; a null net leaves its pin empty.
    // Without a name the gate is called g<position in the gate list>.
    gate* add(int type, const std::vector<net*>& in, const std::vector<net*>& out, const std::string& name = "",
              const std::string& ctype = "");
    // A nameless ROM or PLA word gate holding field texts.
    gate* add_word(const std::string& ctype, int type, int input_count, std::vector<std::string> words);
    // Appends an attribute to the gate's list.
    void attribute(gate* g, const std::string& name, const std::vector<std::string>& values);
    // Appends a fault record to the network's list.
    fault* add_fault(gate* g, short dir, short pos, int type, const char* type2 = nullptr);

    network* nw() const { return nw_; }
    // The finished network (the same record nw() returns).
    network* finish() const { return nw_; }

private:
    net* add_net(const std::string& name, int width, unsigned flags, int group);
    void append_gate(gate* g);

    network* nw_;
    int wire_count_ = 0;
};
