// Builds small flattened networks directly in the model, the way the front
// end leaves them, for tests of the code generator.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "model/records.h"

class NetBuild {
public:
    explicit NetBuild(const std::string& name = "top");

    net* input(const std::string& name, int width = 1);
    net* output(const std::string& name, int width = 1);
    net* io(const std::string& name, int width = 1);
    net* wire(const std::string& name, int width = 1, unsigned flags = 0);
    // A gate; `ctype` defaults to the type word being irrelevant.
    gate* add(int type, const std::vector<net*>& in, const std::vector<net*>& out, const std::string& name = "",
              const std::string& ctype = "");
    void attribute(gate* g, const std::string& name, const std::vector<std::string>& values);

    // The network with its netlist in port order, then the wires.
    network* finish();

private:
    net* make(const std::string& name, int width, unsigned flags);
    network* nw_;
    std::vector<net*> ins_, outs_, ios_, wires_;
    int gates_ = 0;
};

// Runs `write` on a temporary stream and returns the text.
template <class F>
std::string capture(F write)
{
    std::FILE* f = std::tmpfile();
    write(f);
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

// Renumbers generated C names in order of first appearance, so texts can be
// compared whatever the counter stood at.
std::string renumber(const std::string& text);

// Resets the globals, selects cktfunc and the 32-bit-long target.
void fresh_run(bool ilp32 = true);
