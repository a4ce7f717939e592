/*
 * Builds networks record by record for the generator tests and supplies their text and set-up
 * helpers. Ports and wires are created through make and kept in four separate lists, while add
 * links gates and nets in both directions. finish joins the lists into the netlist and sets the
 * counts, so it has to follow the last declaration. renumber and fresh_run work apart from the
 * builder, on generated text and on the global state.
 */
#include "netbuild.h"

#include <map>
#include <regex>

#include "cgen/target.h"
#include "model/conngbls.h"
#include "model/pool.h"
#include "model/program.h"

// The network and its dictionary entry point at each other, as nets and gates do with theirs, so
// either can be reached from the other.
NetBuild::NetBuild(const std::string& name) : nw_(make_record<network>())
{
    nw_->id = make_record<dicte>();
    nw_->id->name = name;
    nw_->id->type = DICT_NETWORK;
    nw_->id->value = nw_;
}

net* NetBuild::make(const std::string& name, int width, unsigned flags)
{
    net* n = make_record<net>();
    n->id = make_record<dicte>();
    n->id->name = name;
    n->id->type = DICT_NET;
    n->id->value = n;
    n->width = static_cast<short>(width);
    n->flags = static_cast<unsigned short>(flags);
    return n;
}

net* NetBuild::input(const std::string& name, int width) { return ins_.emplace_back(make(name, width, PI)); }
net* NetBuild::output(const std::string& name, int width) { return outs_.emplace_back(make(name, width, PO)); }
net* NetBuild::io(const std::string& name, int width) { return ios_.emplace_back(make(name, width, PIO)); }
net* NetBuild::wire(const std::string& name, int width, unsigned flags)
{
    return wires_.emplace_back(make(name, width, flags));
}

// A gate's pins hold the inputs first and then the outputs, each in the given order; input_count
// marks where the outputs begin.
gate* NetBuild::add(int type, const std::vector<net*>& in, const std::vector<net*>& out, const std::string& name,
                    const std::string& ctype)
{
    gate* g = make_record<gate>();
    g->id = make_record<dicte>();
    // The counter moves only for unnamed gates, which become g1, g2 and so on.
    g->id->name = name.empty() ? "g" + std::to_string(++gates_) : name;
    g->id->type = DICT_GATE;
    g->id->value = g;
    g->type = type;
    g->ctype = ctype;
    g->input_count = static_cast<int>(in.size());
    g->output_count = static_cast<int>(out.size());
    for (net* n : in) {
        g->pins.push_back(n);
        // Gates reading a net stay ahead of the gates driving it. Inserting at input_count keeps
        // that order even when the driver was added first: a list holding only a driver becomes
        // reader, driver.
        n->pins.insert(n->pins.begin() + n->input_count, g);
        ++n->input_count;
        n->flags |= GI;
    }
    for (net* n : out) {
        g->pins.push_back(n);
        n->pins.push_back(g);
        ++n->output_count;
        n->flags |= GO;
    }
    nw_->gatelist.push_back(g);
    nw_->gate_count = static_cast<int>(nw_->gatelist.size());
    return g;
}

// New attributes go to the front of the list, so adding control and then serial leaves serial
// first; the values within one attribute keep their order.
void NetBuild::attribute(gate* g, const std::string& name, const std::vector<std::string>& values)
{
    attrhold* a = make_record<attrhold>();
    a->name = name;
    a->values = values;
    a->next = g->attributes;
    g->attributes = a;
    ++g->attr_count;
}

network* NetBuild::finish()
{
    // Clearing first lets finish be called again after more ports or wires are added, without
    // listing any net twice.
    nw_->netlist.clear();
    // The order of the groups fixes the netlist: inputs, outputs, bidirectional ports, then wires,
    // each in order of declaration.
    for (auto* group : {&ins_, &outs_, &ios_, &wires_})
        nw_->netlist.insert(nw_->netlist.end(), group->begin(), group->end());
    nw_->input_count = static_cast<int>(ins_.size());
    nw_->output_count = static_cast<int>(outs_.size());
    nw_->io_count = static_cast<int>(ios_.size());
    nw_->net_count = static_cast<int>(nw_->netlist.size());
    return nw_;
}

// Equal names stay equal and different ones stay different: __C000042, __C000007, __C000042
// becomes __C000001, __C000002, __C000001. Text between the matches is copied as it is.
std::string renumber(const std::string& text)
{
    static const std::regex cname("__C[0-9]{6}");
    std::map<std::string, std::string> names;
    std::string result;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), cname), end; it != end; ++it) {
        result.append(last, (*it)[0].first);
        auto [pos, added] = names.try_emplace(it->str(), "");
        if (added) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "__C%06zu", names.size());
            pos->second = buf;
        }
        result += pos->second;
        last = (*it)[0].second;
    }
    result.append(last, text.cend());
    return result;
}

// Passing false selects the host's own type sizes, as is needed when the generated code is to be
// compiled and run here.
void fresh_run(bool ilp32)
{
    reset_globals();
    select_program(Program::func);
    cgen::set_target(ilp32 ? cgen::ilp32_target : cgen::host_target);
}
