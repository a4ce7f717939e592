// The records of the threaded code as C data: the record arrays, and one
// table per record kind with a row of numbers per record. The rows name
// records and routines by number and come as table text (string literals)
// that the C compiler reads many times faster than initializers; the
// records are linked from them at run time.
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "cgen/number_text.h"
#include "eventgen/eventgen.h"
#include "eventgen/flipflops.h"
#include "eventgen/shadows.h"
#include "eventgen/threaded.h"
#include "model/program.h"
#include "model/run_stop.h"

namespace eventgen {
namespace {

bool counts_zeros(int type) { return type == gt::AND || type == gt::NAND; }
bool counts_ones(int type) { return type == gt::OR || type == gt::NOR; }
bool has_counter(int type) { return counts_zeros(type) || counts_ones(type); }

// A record number in a table: -1 stands for none.
constexpr int none = -1;

// The routine numbers of the enum Routine of the C file: R_NONE is 0,
// then routine_names in order. The ones the rows use are looked up once,
// not per row; a name the file does not have is -1.
struct RoutineNumbers {
    std::unordered_map<std::string, int> number;
    // [1]: the routine of a net's last reader when a gate drives the net
    int evup[2], evdn[2], invert[2], ffin[2], monitor[2], queue;
    std::vector<int> up, down;  // per count

    RoutineNumbers(int limit, bool flipflops)
    {
        number.emplace("NONE", 0);
        for (const std::string& name : routine_names(limit, flipflops))
            number.emplace(name, static_cast<int>(number.size()));
        const std::pair<int*, const char*> pairs[] = {
            {evup, "EVUP"}, {evdn, "EVDN"}, {invert, "NOT"}, {ffin, "FFIN"}, {monitor, "MONITOR"}};
        for (const auto& [to, name] : pairs) {
            to[0] = of(name);
            to[1] = of(std::string(name) + "1");
        }
        queue = of("QUEUE");
        for (int k = 0; k <= limit; ++k) {
            up.push_back(of("UP" + std::to_string(k)));
            down.push_back(of("DN" + std::to_string(k)));
        }
    }

    int of(const std::string& name) const
    {
        auto at = number.find(name);
        return at == number.end() ? -1 : at->second;
    }
};

// The rows of one record table, routines by their numbers.
struct Rows {
    const RoutineNumbers& routines;
    std::vector<std::uint32_t> numbers;

    void add(int v) { numbers.push_back(static_cast<std::uint32_t>(v)); }
    void add_routine(int number)
    {
        if (number < 0) {
            std::fputs("Compiler error, a record names a routine the simulator lacks\n", stderr);
            stop_run(100);
        }
        add(number);
    }
};

void write_declarations(const RecordCounts& counts, std::FILE* out)
{
    // Arrays get at least one element, so a network without gates or
    // outputs still declares complete arrays.
    auto size = [](int count) { return std::max(count, 1); };
    std::fputs("/* The records: net shadows N, gate shadows G, level trailers T, the\n"
               "   heads of the level lists and the primary outputs' monitor shadows */\n",
               out);
    std::fprintf(out, "NSHADOW N[%d];\n", size(counts.shadows));
    std::fprintf(out, "GSHADOW G[%d];\n", size(counts.gates));
    std::fprintf(out, "NSHADOW T[%d];\n", counts.levels);
    std::fprintf(out, "NSHADOW *Head[%d];\n", counts.levels);
    std::fprintf(out, "NSHADOW *Outputs[%d];\n\n", size(counts.outputs));
}

// The event routine of a reader shadow: EVUP is installed while the next
// change of the net raises the gate's count.
int reader_routine(const net* n, const gate* reader, bool last, const RoutineNumbers& r)
{
    const int form = last && gate_driven(n) ? 1 : 0;
    if (counts_zeros(reader->type)) return n->value ? r.evup[form] : r.evdn[form];
    if (counts_ones(reader->type)) return n->value ? r.evdn[form] : r.evup[form];
    if (reader->type == gt::NOT || reader->type == gt::XOR || reader->type == gt::XNOR || reader->type == gt::BUFF)
        return r.invert[form];
    if (is_flipflop_gate(reader)) return r.ffin[form];
    std::fprintf(stderr, "Invalid gate type %s in makec\n", reader->ctype.c_str());
    stop_run(100);
    return -1;
}

// Rows of the net's shadow block: Next, Prev, routine, the reader's gate
// (a monitor's: the net's value; a flip-flop's: its pin record), the
// driver (none when a flip-flop drives the net: it changes between vectors).
void add_net_shadows(const net* n, Rows& rows)
{
    const int count = shadow_count(n);
    const int driver = gate_driven(n) ? n->driver(0)->mark : none;
    for (int j = 0; j < count; ++j) {
        const int number = n->mark + j;
        const bool last = j == count - 1;
        int routine, gate_word;
        if (j < n->input_count) {
            const gate* reader = n->reader(j);
            routine = reader_routine(n, reader, last, rows.routines);
            gate_word = is_flipflop_gate(reader) ? flipflop_pin_record(n, j) : reader->mark;
        } else {
            routine = rows.routines.monitor[gate_driven(n) ? 1 : 0];
            gate_word = n->value;
        }
        rows.add(last ? none : number + 1);
        rows.add(j == 0 ? none : number - 1);
        rows.add_routine(routine);
        rows.add(gate_word);
        rows.add(driver);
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

// Row of a gate shadow: Begin and End (its first output net's shadow
// block), Up and Down (the counter routines of its count), Schedule, level,
// the output's initial value.
void add_gate_shadow(const gate* g, Rows& rows)
{
    const net* first = g->output_count > 0 ? g->pins[g->input_count] : nullptr;
    rows.add(first ? first->mark : none);
    rows.add(first ? last_shadow(first) : none);
    if (has_counter(g->type)) {
        const std::size_t k = static_cast<std::size_t>(initial_count(g));
        rows.add_routine(k < rows.routines.up.size() ? rows.routines.up[k] : -1);
        rows.add_routine(k < rows.routines.down.size() ? rows.routines.down[k] : -1);
    } else {
        rows.add(0);  // R_NONE
        rows.add(0);
    }
    rows.add_routine(rows.routines.queue);
    rows.add(g->level);
    rows.add(first && first->value ? 1 : 0);
}

void write_output_monitor(const net* n, std::FILE* out) { std::fprintf(out, "%d,\n", n->mark + n->input_count); }

// A record table: its rows as text, decoded by link_records into an array
// of as many ints (-1 is written with 1 added).
void write_table(const char* comment, const char* name, const Rows& rows, std::FILE* out)
{
    std::fprintf(out, "/* %s */\nstatic int %s[%zu];\n", comment, name, rows.numbers.size());
    cgen::write_number_text(out, (std::string(name) + "_text").c_str(), rows.numbers, 1);
}

void open_table(const char* comment, const char* name, std::FILE* out)
{
    std::fprintf(out, "/* %s */\nstatic const int %s[] =\n{\n", comment, name);
}

void close_table(std::FILE* out) { std::fputs("};\n", out); }
}  // namespace

int counter_limit(const network* nw)
{
    int limit = 10;
    for (const gate* g : nw->gatelist)
        if (has_counter(g->type)) limit = std::max(limit, g->input_count);
    return limit;
}

RecordCounts write_records(network* nw, std::FILE* out)
{
    RecordCounts counts;
    counts.shadows = number_shadows(nw);
    counts.gates = static_cast<int>(
        std::count_if(nw->gatelist.begin(), nw->gatelist.end(), [](const gate* g) { return !is_flipflop_gate(g); }));
    counts.outputs = nw->output_count;
    counts.levels = maximum_level + 1;
    counts.flipflops = has_flipflops(nw);
    write_declarations(counts, out);

    const RoutineNumbers routines(counter_limit(nw), counts.flipflops);
    if (counts.shadows > 0 || counts.gates > 0) cgen::write_number_decoder(out);
    if (counts.shadows > 0) {
        Rows rows{routines, {}};
        rows.numbers.reserve(5 * static_cast<std::size_t>(counts.shadows));  // five words a shadow
        for (const net* n : nw->netlist) add_net_shadows(n, rows);
        write_table(counts.flipflops ? "Net shadows: Next, Prev (shadow numbers, -1 for none), routine,\n"
                                       "   gate (a monitor shadow's: the output's value; a flip-flop's: its\n"
                                       "   pin record), driver (-1 for none)"
                                     : "Net shadows: Next, Prev (shadow numbers, -1 for none), routine,\n"
                                       "   gate (a monitor shadow's: the output's value), driver (-1 for none)",
                    "Ninit", rows, out);
    }
    if (counts.gates > 0) {
        Rows rows{routines, {}};
        rows.numbers.reserve(7 * static_cast<std::size_t>(counts.gates));  // seven words a gate
        // Flip-flops have records of their own.
        for (const gate* g : nw->gatelist)
            if (!is_flipflop_gate(g)) add_gate_shadow(g, rows);
        write_table("Gate shadows: Begin, End (shadow numbers), Up, Down, Schedule\n"
                    "   (routines), level, output value",
                    "Ginit", rows, out);
    }
    if (counts.outputs > 0) {
        open_table("Monitor shadows of the primary outputs", "Oinit", out);
        for (int i = 0; i < nw->output_count; ++i) write_output_monitor(nw->outputs()[i], out);
        close_table(out);
    }
    return counts;
}
}  // namespace eventgen
