// The simulating function: a jump table that keeps every routine alive,
// the entry into level list 0, and the event routines the records name.
#include <cstdio>
#include <string>

#include "cgen/ctext.h"
#include "eventgen/flipflops.h"
#include "eventgen/threaded.h"
#include "model/conngbls.h"
#include "model/dictionary.h"

namespace eventgen {
namespace {

const char* const next_record = "   shp = shp->Next;\n   goto * shp->Rtn;\n";

class RoutineWriter {
public:
    RoutineWriter(std::FILE* out, const AsmText& text) : out_(out), text_(text) {}

    // Starts a routine: its C label, then its assembler label.
    void begin(const std::string& name) const
    {
        std::fprintf(out_, "%s:\n", name.c_str());
        text_.routine_label(name.c_str());
    }
    void line(const char* statement) const { std::fputs(statement, out_); }
    // One gate input event processed; counted when -c asks for it.
    void count_event() const
    {
        if (count_gates) line("   gate_count++;\n");
    }
    void set_count(int k) const
    {
        std::fprintf(out_, "   shp2->Up = AUP%d;\n", k);
        std::fprintf(out_, "   shp2->Down = ADN%d;\n", k);
    }

private:
    std::FILE* out_;
    const AsmText& text_;
};

void write_ref_table(const network* nw, std::FILE* out, int limit)
{
    std::fputs("   void *Ref[] = {&&EVUP,&&EVDN,&&EVUP1,&&EVDN1", out);
    for (int k = 0; k <= limit; ++k) std::fprintf(out, ",&&UP%d,&&DN%d", k, k);
    std::fputs(",&&QUEUE,&&DEQUEUE,&&MONITOR,&&MONITOR1,&&TRAILER,&&TRAILER1,&&NOT,&&NOT1", out);
    std::fputs(flipflop_ref_labels(nw).c_str(), out);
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
        {"EVUP", "   shp->Rtn = AEVDN;\n", false, "   goto * shp2->Up;\n"},
        {"EVDN", "   shp->Rtn = AEVUP;\n", false, "   goto * shp2->Down;\n"},
        {"EVUP1", "   shp->Rtn = AEVDN1;\n", true, "   goto * shp2->Up;\n"},
        {"EVDN1", "   shp->Rtn = AEVUP1;\n", true, "   goto * shp2->Down;\n"},
    };
    for (const Event& e : events) {
        w.begin(e.name);
        w.count_event();
        w.line(e.swap);
        if (e.resets_driver) w.line("   shp->Driver->Schedule = AQUEUE;\n");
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

void write_scheduling(const RoutineWriter& w)
{
    w.begin("QUEUE");
    w.line("   shp2->End->Next = shp2->Head->Next;\n");
    w.line("   shp2->Head->Next->Prev = shp2->End;\n");
    w.line("   shp2->Head->Next = shp2->Begin;\n");
    w.line("   shp2->Begin->Prev = shp2->Head;\n");
    w.line("   shp2->Schedule = ADEQUEUE;\n");
    w.line(next_record);

    w.begin("DEQUEUE");
    w.line("   shp2->Begin->Prev->Next = shp2->End->Next;\n");
    w.line("   shp2->End->Next->Prev = shp2->Begin->Prev;\n");
    w.line("   shp2->Schedule = AQUEUE;\n");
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
    w.line("   shp->Driver->Schedule = AQUEUE;\n");
    w.line("   shp2 = shp->Gate;\n");
    w.line("   goto * shp2->Schedule;\n");

    const char* flip = "   shp->Gate = (struct Gshadow *)((long)(shp->Gate) ^ 1);\n";
    w.begin("MONITOR");
    w.line(flip);
    w.line(next_record);

    w.begin("MONITOR1");
    w.line("   shp->Driver->Schedule = AQUEUE;\n");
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

void write_function(network* nw, std::FILE* out, const AsmText& text, int limit)
{
    nw->cname = gname();
    std::fprintf(out, "\n%s(ifile)\nFILE *ifile;\n{\n", nw->cname.c_str());
    write_ref_table(nw, out, limit);
    std::fputs("   struct Nshadow *work;\n"
               "   struct Nshadow *shp;\n"
               "   struct Gshadow *shp2;\n"
               "   struct Nshadow **Headwork;\n\n"
               "   work = 0;\n"
               "   shp = 0;\n"
               "   shp2 = 0;\n"
               "   Headwork = Head;\n"
               "   shp = Head[0];\n"
               "   goto * shp->Rtn;\n",
               out);

    RoutineWriter w(out, text);
    write_input_events(w);
    write_counters(w, limit);
    write_scheduling(w);
    write_toggles(w);
    write_trailer_routines(w);
    write_flipflop_routines(nw, out, text);
    std::fprintf(out, "} /* %s */\n", cgen::comment_text(nw->name()).c_str());
}
}  // namespace eventgen
