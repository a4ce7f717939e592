// The static records of the threaded code, written as assembler data.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "eventgen/eventgen.h"
#include "eventgen/flipflops.h"
#include "eventgen/shadows.h"
#include "eventgen/threaded.h"
#include "model/program.h"

namespace eventgen {
namespace {

bool counts_zeros(int type) { return type == gt::AND || type == gt::NAND; }
bool counts_ones(int type) { return type == gt::OR || type == gt::NOR; }
bool has_counter(int type) { return counts_zeros(type) || counts_ones(type); }

std::string shadow_name(int n) { return AsmText::numbered('N', n); }
std::string gate_name(const gate* g) { return AsmText::numbered('G', g->mark); }

void write_label_cells(const AsmText& text, int limit)
{
    for (const std::string& label : cell_labels(limit)) {
        std::string declaration = "extern long *A" + label + ";";
        text.symbol(declaration.c_str(), "A" + label);
        text.word(label);
    }
}

void write_outputs(network* nw, const AsmText& text)
{
    text.symbol("extern struct Nshadow *Outputs[];", "Outputs");
    for (int i = 0; i < nw->output_count; ++i) {
        const net* n = nw->outputs()[i];
        text.word(shadow_name(n->mark + n->input_count));
    }
}

void write_heads(const AsmText& text)
{
    text.symbol("extern struct Nshadow *Head[];", "Head");
    for (int i = 0; i <= maximum_level; ++i) text.word(AsmText::numbered('T', i));
}

void write_trailers(const AsmText& text)
{
    for (int i = 0; i <= maximum_level; ++i) {
        std::string name = AsmText::numbered('T', i);
        std::string declaration = "extern struct Nshadow " + name + ";";
        bool last = i == maximum_level;
        text.symbol(declaration.c_str(), name);
        text.word(0);
        if (last)
            text.head_word_offset(i);
        else
            text.head_word(i);
        text.word(last ? "TRAILER1" : "TRAILER");
        text.head_word_offset(i);
        text.word(0);
    }
}

// The event routine of a reader shadow: EVUP is installed while the next
// change of the net raises the gate's count.
std::string reader_routine(const net* n, const gate* reader, bool last)
{
    std::string routine;
    if (counts_zeros(reader->type))
        routine = n->value ? "EVUP" : "EVDN";
    else if (counts_ones(reader->type))
        routine = n->value ? "EVDN" : "EVUP";
    else if (reader->type == gt::NOT || reader->type == gt::XOR || reader->type == gt::XNOR ||
             reader->type == gt::BUFF)
        routine = "NOT";
    else if (is_flipflop_gate(reader))
        routine = "FFIN";
    else {
        std::fprintf(stderr, "Invalid gate type %s in makec\n", reader->ctype.c_str());
        std::exit(100);
    }
    return last && gate_driven(n) ? routine + "1" : routine;
}

void write_net_shadows(const net* n, const AsmText& text)
{
    const int count = shadow_count(n);
    for (int j = 0; j < count; ++j) {
        const int number = n->mark + j;
        const bool last = j == count - 1;
        std::string name = shadow_name(number);
        std::string declaration = "extern struct Nshadow " + name + ";";
        text.symbol(declaration.c_str(), name);
        if (last)
            text.word(0);
        else
            text.word(shadow_name(number + 1));
        if (j == 0)
            text.word(0);
        else
            text.word(shadow_name(number - 1));
        if (j < n->input_count) {
            const gate* reader = n->reader(j);
            text.word(reader_routine(n, reader, last));
            if (is_flipflop_gate(reader))
                write_pin_word(n, j, text);
            else
                text.word(gate_name(reader));
        } else {
            text.word(gate_driven(n) ? "MONITOR1" : "MONITOR");
            text.word(n->value);
        }
        if (gate_driven(n))
            text.word(gate_name(n->driver(0)));
        else
            text.word(0);
    }
}

// The count k of a gate: inputs at 0 for and/nand, inputs at 1 for or/nor.
int initial_count(const gate* g)
{
    int wanted = counts_zeros(g->type) ? 0 : 1;
    int k = 0;
    for (int i = 0; i < g->input_count; ++i) k += g->pins[i]->value == wanted;
    return k;
}

void write_gate_shadow(const gate* g, const AsmText& text)
{
    std::string name = gate_name(g);
    std::string declaration = "extern struct Gshadow " + name + ";";
    text.symbol(declaration.c_str(), name);
    const net* first = g->output_count > 0 ? g->pins[g->input_count] : nullptr;
    if (first) {
        text.word(shadow_name(first->mark));
        text.word(shadow_name(last_shadow(first)));
    } else {
        text.word(0);
        text.word(0);
    }
    if (has_counter(g->type)) {
        int k = initial_count(g);
        text.word("UP" + std::to_string(k));
        text.word("DN" + std::to_string(k));
    } else {
        text.word(0);
        text.word(0);
    }
    text.word("QUEUE");
    text.head_word(g->level);
}
}  // namespace

int counter_limit(const network* nw)
{
    int limit = 10;
    for (const gate* g : nw->gatelist)
        if (has_counter(g->type)) limit = std::max(limit, g->input_count);
    return limit;
}

std::vector<std::string> cell_labels(int limit)
{
    std::vector<std::string> labels{"EVUP", "EVDN", "EVUP1", "EVDN1"};
    for (int k = 0; k <= limit; ++k) labels.push_back("UP" + std::to_string(k));
    for (int k = 0; k <= limit; ++k) labels.push_back("DN" + std::to_string(k));
    labels.push_back("QUEUE");
    labels.push_back("DEQUEUE");
    return labels;
}

void write_records(network* nw, const AsmText& text, int limit)
{
    write_label_cells(text, limit);
    number_shadows(nw);
    write_outputs(nw, text);
    write_heads(text);
    write_trailers(text);
    for (const net* n : nw->netlist) write_net_shadows(n, text);
    for (const gate* g : nw->gatelist)
        if (!is_flipflop_gate(g)) write_gate_shadow(g, text);
}
}  // namespace eventgen
