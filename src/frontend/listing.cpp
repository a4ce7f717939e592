// Source listing of a network.
#include "frontend/listing.h"

#include <cstring>
#include <string>
#include <vector>

#include "frontend/faultkinds.h"
#include "model/conngbls.h"
#include "model/program.h"

namespace {

constexpr int LINE_WIDTH = 80;
constexpr int CONTINUATION_INDENT = 16;  // two tabs

// A tab moves the column to the next multiple of 8.
void write_tab(std::FILE* out)
{
    std::fputc('\t', out);
    curlw = (curlw / 8 + 1) * 8;
}

// Writes the separator a list field needs, wrapping after a comma when
// the field would pass the line width, then the field itself.
void write_field(const char* text, std::FILE* out)
{
    int len = static_cast<int>(std::strlen(text));
    if (nsep == '\t') {
        write_tab(out);
        curlw += len;
    } else if (nsep == ',' && curlw + len + 1 > LINE_WIDTH) {
        std::fputs(",\n\t\t", out);
        curlw = len + CONTINUATION_INDENT;
    } else {
        std::fputc(nsep, out);
        curlw += len + 1;
    }
    std::fputs(text, out);
}

// A list of values: one field when it has fewer than two entries (an empty
// field when it has none), otherwise "(" entries ")".
template <class Name>
void write_values(int count, Name name_of, std::FILE* out)
{
    if (count < 2) {
        prop(count == 1 ? name_of(0) : "", out);
        return;
    }
    prbl(out);
    for (int i = 0; i < count; ++i) prop(name_of(i), out);
    prel(out);
}

void write_attributes(const attrhold* a, std::FILE* out)
{
    for (; a; a = a->next) {
        pran(a->name.c_str(), out);
        write_values(a->value_count(), [a](int i) { return a->values[i].c_str(); }, out);
    }
}

const char* net_name(const net* n) { return n ? n->name() : ""; }

// Pins first..first+count-1 of a gate as a list of values.
void write_pins(const gate* g, int first, int count, std::FILE* out)
{
    write_values(count, [g, first](int i) {
        std::size_t at = static_cast<std::size_t>(first + i);
        return at < g->pins.size() ? net_name(g->pins[at]) : "";
    }, out);
}

void write_port_statement(const char* keyword, net** nets, int count, std::FILE* out)
{
    if (count <= 0) return;
    proc(keyword, out);
    for (int i = 0; i < count; ++i) prop(net_name(nets[i]), out);
    preos(out);
}

void write_net_statements(const net* n, std::FILE* out)
{
    if (n->flags & CZERO) {
        proc("zero", out);
        prop(n->name(), out);
        preos(out);
    }
    if (n->flags & CONE) {
        proc("one", out);
        prop(n->name(), out);
        preos(out);
    }
    if (n->attr_count > 0) {
        proc("wire", out);
        prop(n->name(), out);
        write_attributes(n->attributes, out);
        preos(out);
    }
}

void write_fault(const fault* f, std::FILE* out)
{
    proc("fault", out);
    prop(f->gate ? f->gate->name() : f->gatename.c_str(), out);
    prop(f->dir == 0 ? "i" : "o", out);
    prnum(f->pos, out);
    if (const char* kind = listed_fault_kind(f->type)) {
        prop(kind, out);
    } else {
        prop("f", out);
        prnum(f->type, out);
    }
    if (f->has_type2) prop(f->type2.c_str(), out);
    preos(out);
}

}  // namespace

void prnm(const char* name, std::FILE* out)
{
    if (curlw != 0) preos(out);
    std::fprintf(out, "%s:", name);
    curlw += static_cast<int>(std::strlen(name)) + 1;
}

// The keyword's own width is not counted: the column stays at the tab stop.
void proc(const char* keyword, std::FILE* out)
{
    write_tab(out);
    std::fputs(keyword, out);
    nsep = '\t';
}

void prop(const char* text, std::FILE* out)
{
    write_field(text, out);
    nsep = ',';
}

void pran(const char* name, std::FILE* out)
{
    write_field(name, out);
    nsep = '=';
}

void prbl(std::FILE* out)
{
    if (nsep == '\t') {
        write_tab(out);
    } else {
        std::fputc(nsep, out);
        curlw += 1;
    }
    nsep = '(';
}

void prel(std::FILE* out)
{
    std::fputc(')', out);
    curlw += 1;
    nsep = ',';
}

void preos(std::FILE* out)
{
    std::fputc('\n', out);
    curlw = 0;
}

void prnum(int n, std::FILE* out)
{
    if (n <= 0) return;
    std::string digits = std::to_string(n);
    std::fputs(digits.c_str(), out);
    curlw += static_cast<int>(digits.size());
}

void prgate(gate* g, std::FILE* out)
{
    bool word = is_word_gate(g->type);
    if (!word) prnm(g->name(), out);
    proc(g->ctype.c_str(), out);
    if (word) {
        // ROM words keep only output fields (input_count 0), PLA words
        // their input patterns and then their output values.
        std::size_t count = static_cast<std::size_t>(g->input_count + g->output_count);
        for (std::size_t i = 0; i < count && i < g->words.size(); ++i)
            prop(g->words[i].c_str(), out);
    } else {
        write_pins(g, 0, g->input_count, out);
        write_pins(g, g->input_count, g->output_count, out);
    }
    write_attributes(g->attributes, out);
    preos(out);
}

void prnetwk(network* nw, std::FILE* out)
{
    if (cktbad || !nw) return;

    if (nw->id) prnm(nw->name(), out);
    proc("circuit", out);
    write_attributes(nw->attributes, out);
    preos(out);

    write_port_statement("inputs", nw->inputs(), nw->input_count, out);
    write_port_statement("outputs", nw->outputs(), nw->output_count, out);
    write_port_statement("io", nw->ioputs(), nw->io_count, out);

    for (net* n : nw->netlist) write_net_statements(n, out);
    for (gate* g : nw->gatelist) prgate(g, out);

    const fault* f = nw->faults;
    for (int i = 0; i < nw->fault_count && f; ++i, f = f->next) write_fault(f, out);

    proc("endcircuit", out);
    preos(out);
}
