// The simulating function: the table of its routines' label addresses
// (which also keeps every routine alive), the linking of the records at the
// first call, the entry into level list 0, and the event routines.
#include <cstdio>
#include <string>

#include "cgen/ctext.h"
#include "eventgen/flipflops.h"
#include "eventgen/threaded.h"
#include "model/dictionary.h"
#include "model/globals.h"

namespace eventgen {
namespace {

const char* const next_record = "   shp = shp->Next;\n   goto * shp->Rtn;\n";

class RoutineWriter {
public:
    RoutineWriter(std::FILE* out, bool count_gates) : out_(out), count_gates_(count_gates) {}

    // Starts a routine: its label.
    void begin(const std::string& name) const { std::fprintf(out_, "%s:\n", name.c_str()); }
    void line(const char* statement) const { std::fputs(statement, out_); }
    // One gate input event processed; counted when -c asks for it.
    void count_event() const
    {
        if (count_gates_) line("   gate_count++;\n");
    }
    void set_count(int k) const
    {
        std::fprintf(out_, "   shp2->Up = &&UP%d;\n", k);
        std::fprintf(out_, "   shp2->Down = &&DN%d;\n", k);
    }

private:
    std::FILE* out_;
    bool count_gates_;  // -c: gate input events are counted
};

// Routine number i is entry i of the table; entry 0 is no routine.
void write_routine_table(std::FILE* out, int limit, bool flipflops)
{
    std::fputs("   static void *const rtn[] = {0", out);
    for (const std::string& name : routine_names(limit, flipflops)) std::fprintf(out, ",&&%s", name.c_str());
    std::fputs("};\n", out);
}

void write_input_events(const RoutineWriter& w)
{
    struct Event {
        const char* name;
        const char* swap;
        bool resets_driver;
        const char* jump;
    };
    const Event events[] = {
        {"EVUP", "   shp->Rtn = &&EVDN;\n", false, "   goto * shp2->Up;\n"},
        {"EVDN", "   shp->Rtn = &&EVUP;\n", false, "   goto * shp2->Down;\n"},
        {"EVUP1", "   shp->Rtn = &&EVDN1;\n", true, "   goto * shp2->Up;\n"},
        {"EVDN1", "   shp->Rtn = &&EVUP1;\n", true, "   goto * shp2->Down;\n"},
    };
    for (const Event& e : events) {
        w.begin(e.name);
        w.count_event();
        w.line(e.swap);
        if (e.resets_driver) w.line("   shp->Driver->Schedule = &&QUEUE;\n");
        w.line("   shp2 = shp->Gate;\n");
        w.line(e.jump);
    }
}

// UPk and DNk move the gate's count k by one; the output toggles when k
// leaves or reaches 0. The count never exceeds limit, the largest fan-in.
void write_counters(const RoutineWriter& w, int limit)
{
    for (int k = 0; k <= limit; ++k) {
        w.begin("UP" + std::to_string(k));
        if (k < limit) w.set_count(k + 1);
        w.line(k == 0 ? "   goto * shp2->Schedule;\n" : next_record);

        w.begin("DN" + std::to_string(k));
        if (k > 0) w.set_count(k - 1);
        w.line(k == 1 ? "   goto * shp2->Schedule;\n" : next_record);
    }
}

// Every toggle of a gate's output passes through exactly one of QUEUE and
// DEQUEUE, so the gate's Value follows its output for the waveform dump.
void write_scheduling(const RoutineWriter& w)
{
    w.begin("QUEUE");
    w.line("   shp2->End->Next = shp2->Head->Next;\n");
    w.line("   shp2->Head->Next->Prev = shp2->End;\n");
    w.line("   shp2->Head->Next = shp2->Begin;\n");
    w.line("   shp2->Begin->Prev = shp2->Head;\n");
    w.line("   shp2->Schedule = &&DEQUEUE;\n");
    w.line("   shp2->Value ^= 1;\n");
    w.line(next_record);

    w.begin("DEQUEUE");
    w.line("   shp2->Begin->Prev->Next = shp2->End->Next;\n");
    w.line("   shp2->End->Next->Prev = shp2->Begin->Prev;\n");
    w.line("   shp2->Schedule = &&QUEUE;\n");
    w.line("   shp2->Value ^= 1;\n");
    w.line(next_record);
}

void write_toggles(const RoutineWriter& w)
{
    w.begin("NOT");
    w.count_event();
    w.line("   shp2 = shp->Gate;\n");
    w.line("   goto * shp2->Schedule;\n");

    w.begin("NOT1");
    w.count_event();
    w.line("   shp->Driver->Schedule = &&QUEUE;\n");
    w.line("   shp2 = shp->Gate;\n");
    w.line("   goto * shp2->Schedule;\n");

    const char* flip = "   shp->Gate = (struct Gshadow *)((long)(shp->Gate) ^ 1);\n";
    w.begin("MONITOR");
    w.line(flip);
    w.line(next_record);

    w.begin("MONITOR1");
    w.line("   shp->Driver->Schedule = &&QUEUE;\n");
    w.line(flip);
    w.line(next_record);
}

void write_trailer_routines(const RoutineWriter& w)
{
    const char* empty_list =
        "   ((struct Nshadow *)(shp->Gate))->Next = shp;\n"
        "   shp->Prev = (struct Nshadow *)(shp->Gate);\n";
    w.begin("TRAILER");
    w.line(empty_list);
    w.line("   Headwork++;\n");
    w.line("   shp = *Headwork;\n");
    w.line("   goto * shp->Rtn;\n");

    w.begin("TRAILER1");
    w.line(empty_list);
    w.line("   return;\n");
}
}  // namespace

std::vector<std::string> routine_names(int limit, bool flipflops)
{
    std::vector<std::string> names{"EVUP", "EVDN", "EVUP1", "EVDN1"};
    for (int k = 0; k <= limit; ++k) {
        names.push_back("UP" + std::to_string(k));
        names.push_back("DN" + std::to_string(k));
    }
    for (const char* name : {"QUEUE", "DEQUEUE", "MONITOR", "MONITOR1", "TRAILER", "TRAILER1", "NOT", "NOT1"})
        names.push_back(name);
    if (flipflops) {
        names.push_back("FFIN");
        names.push_back("FFIN1");
    }
    return names;
}

void write_routine_numbers(std::FILE* out, int limit, bool flipflops)
{
    std::fputs("/* Routine numbers of the record tables: entries of the simulating\n"
               "   function's routine table */\n"
               "enum Routine\n{\n   R_NONE",
               out);
    int column = 0;
    for (const std::string& name : routine_names(limit, flipflops)) {
        std::fprintf(out, ",%sR_%s", ++column % 8 == 0 ? "\n   " : " ", name.c_str());
    }
    std::fputs("\n};\n\n", out);
}

void write_function(network* nw, std::FILE* out, int limit, bool count_gates)
{
    nw->cname = next_internal_name();
    // Label addresses only hold within the one copy of the function that
    // runs; a function with computed gotos and label addresses in static
    // storage is never inlined or copied by gcc or clang.
    std::fprintf(out, "\nvoid %s(FILE *ifile)\n{\n", nw->cname.c_str());
    const bool flipflops = has_flipflops(nw);
    write_routine_table(out, limit, flipflops);
    std::fputs("   static int linked = 0;\n"
               "   struct Nshadow *shp;\n"
               "   struct Gshadow *shp2;\n"
               "   struct Nshadow **Headwork;\n\n"
               "   if (!linked)\n"
               "   {\n"
               "      link_records(rtn);\n"
               "      linked = 1;\n"
               "   }\n"
               "   shp2 = 0;\n"
               "   Headwork = Head;\n"
               "   shp = Head[0];\n"
               "   goto * shp->Rtn;\n",
               out);

    RoutineWriter w(out, count_gates);
    write_input_events(w);
    write_counters(w, limit);
    write_scheduling(w);
    write_toggles(w);
    write_trailer_routines(w);
    if (flipflops) write_flipflop_routines(out, count_gates);
    std::fprintf(out, "} /* %s */\n", cgen::comment_text(nw->name()).c_str());
}
}  // namespace eventgen
