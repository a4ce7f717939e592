#include "frontend/located_records.h"

#include <cstring>

#include "frontend/generated_names.h"

std::string written_name(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot && dot[1] ? dot + 1 : name;
}

namespace {

std::string with_path(const char* name)
{
    const std::string own = written_name(name);
    return own == name ? "'" + own + "'" : "'" + own + "' (" + name + ")";
}

}  // namespace

std::string gate_words(const gate* g)
{
    const std::string own = written_name(g->name());
    if (own.empty() || generated_form(own, 'G')) return "'" + g->ctype + "' gate";
    return "gate " + with_path(g->name());
}

std::string net_words(const net* n) { return "net " + with_path(n->name()); }

void report_gate(Severity severity, const gate* g, const std::string& text)
{
    report_at(severity, g->where, g->ctype, text);
}

void report_net(Severity severity, const net* n, const std::string& text)
{
    report_at(severity, n->where, written_name(n->name()), text);
}
