/*
 * Turns the network's flip-flops into C tables, records and routines of the generated simulator.
 * plan_flipflops must run first: it fixes the update order and numbers the input pins, and keeps
 * both in the file-wide plan that the later lookups and the record writer consult. The records can
 * be written only once the net shadows are numbered, since output blocks are taken from the nets'
 * marks. At run time a changed input reaches Fftouch, which lists its flip-flop; Ffstep works
 * through the list and splices the output blocks of changed states into level list 0.
 */
#include "eventgen/flipflops.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "cgen/ctext.h"
#include "eventgen/shadows.h"
#include "funcgen/schedule.h"
#include "model/flipflop_pins.h"
#include "model/globals.h"

namespace eventgen {
namespace {

// The input pins in the order of a flip-flop record's pin pointers X, K,
// C, C2, S, R.
std::array<int, 6> role_pins(const FlipflopPins& p) { return {p.data, p.second, p.clock, p.clock2, p.set, p.clear}; }

// The family number the generated update switches on.
int family_code(FlipflopFamily f)
{
    // The generated Ffupdate tests Family for 3, 0 and 1 and takes what remains as T, so a
    // renumbering has to change both places. RS gets its 3 through default.
    switch (f) {
    case FlipflopFamily::D: return 0;
    case FlipflopFamily::JK: return 1;
    case FlipflopFamily::T: return 2;
    default: return 3;
    }
}

// Only flip-flops with a complementary clock and RS flip-flops write
// run-time messages, whose order must follow the functional simulator's.
bool can_warn(const gate* g)
{
    // One such flip-flop is enough to make write_step emit its ordered variant. Otherwise any
    // order will do, since Ffupdate reads pin values that no other update changes.
    FlipflopPins p = flipflop_pins(g->type);
    return p.family == FlipflopFamily::RS || p.clock2 >= 0;
}

// A position in order is also the subscript in Ffrecs, Finit and Ffnames; a position in records is
// the subscript in Ffpins and Pinit. slots and pins hold the same record numbers, looked up from
// the net's side and from the gate's side.
struct Plan {
    std::vector<gate*> order;                                // update order
    std::unordered_map<const gate*, int> index;              // position in order
    std::unordered_map<const net*, std::vector<int>> slots;  // pin record per reader, -1 for others
    std::unordered_map<const gate*, std::vector<int>> pins;  // pin record per input pin, -1 unread
    std::vector<std::pair<const net*, const gate*>> records;  // each pin record: its net and flip-flop
};

Plan plan;

// The functional simulator releases the flip-flop outputs before any gate
// and then writes gates first in, first out; flip-flops update in the
// order they are reached.
std::vector<gate*> update_order(network* nw)
{
    funcgen::Schedule schedule(nw);
    for (gate* g : nw->gatelist)
        if (is_flipflop_gate(g))
            for (int k = 0; k < g->output_count; ++k) schedule.release(g->pins[g->input_count + k]);
    std::vector<gate*> order;
    while (gate* g = schedule.next()) {
        // A flip-flop is only recorded here: its outputs were released before the loop, and a
        // second release would announce the same nets twice.
        if (is_flipflop_gate(g)) {
            order.push_back(g);
            continue;
        }
        for (int k = 0; k < g->output_count; ++k) schedule.release(g->pins[g->input_count + k]);
    }
    // A flip-flop never reached (it reads a net of a gate loop, reported
    // elsewhere) still gets its place.
    for (gate* g : nw->gatelist)
        if (is_flipflop_gate(g) && g->mark != funcgen::MARK_QUEUED) order.push_back(g);
    // The test above still needs the marks the schedule left, so they are cleared only now.
    for (gate* g : nw->gatelist) g->mark = 0;
    return order;
}

void number_pins(network* nw)
{
    for (const net* n : nw->netlist) {
        std::unordered_map<const gate*, int> seen;  // readings of n so far, per flip-flop
        for (int j = 0; j < n->input_count; ++j) {
            const gate* g = n->reader(j);
            if (!is_flipflop_gate(g)) continue;
            std::vector<int>& slots = plan.slots[n];
            slots.resize(n->input_count, -1);
            // The m-th time g reads n is its m-th input pin on n.
            int m = seen[g]++;
            std::vector<int>& pins = plan.pins[g];
            pins.resize(g->input_count, -1);
            // Matching pins are skipped until m has run down. If g reads n at pins 0 and 2, the
            // first reading has m = 0 and takes pin 0; the second has m = 1, passes pin 0 while m
            // drops to 0, and takes pin 2. Without the count both readings would land on pin 0 and
            // pin 2 would stay -1.
            for (int k = 0; k < g->input_count; ++k) {
                if (g->pins[k] != n || m-- > 0) continue;
                pins[k] = slots[j] = static_cast<int>(plan.records.size());
                plan.records.emplace_back(n, g);
                break;
            }
        }
    }
}

// Number of the pin record of a flip-flop's input pin, -1 for none.
int pin_record(const gate* g, int pin)
{
    // A role the type lacks comes in as a negative pin and gives -1. Ffpin_at turns that into a
    // null pointer, which FFV reads as 0.
    auto found = plan.pins.find(g);
    if (pin < 0 || found == plan.pins.end() || pin >= static_cast<int>(found->second.size())) return -1;
    return found->second[pin];
}

// First and last shadow of an output's block, or -1 twice.
std::pair<int, int> output_block(const gate* g, int k)
{
    // A flip-flop with one output gets -1 twice for k = 1. Ffsplice returns at once on the null
    // pointer this becomes.
    const net* n = k < g->output_count ? g->pins[g->input_count + k] : nullptr;
    if (!n || shadow_count(n) == 0) return {-1, -1};
    return {n->mark, last_shadow(n)};
}

const char* const record_types =
    "\n/* The current value of one flip-flop input and its flip-flop. */\n"
    "struct Ffpin\n{\n   long Value;\n   struct Flipflop *Ff;\n};\n\n"
    "/* One flip-flop: its inputs, its state, whether it is listed for the\n"
    "   end of the step, and the shadow blocks of its two outputs. */\n"
    "struct Flipflop\n{\n"
    "   struct Ffpin *X, *K, *C, *C2, *S, *R;\n"
    "   long Family;\n   long State;\n   long Queued;\n"
    "   struct Nshadow *QFirst, *QLast, *NFirst, *NLast;\n"
    "   const char *Name;\n};\n\n";

// Fftouch flips the kept value without reading the net, so it relies on the start value in Pinit
// and on exactly one call per change. Queued prevents double listing, so Ffqueue needs just one
// entry per flip-flop. Clear acts at 0 and set at 1; set is tested last and wins when both act. A
// state change returns 1 because a T flip-flop with x and c held at 1 must toggle again next step
// although no input event arrives.
const char* const helpers =
    "#define FFV(p) ((p) ? (p)->Value : 0)\n\n"
    "/* A flip-flop input changed: keep its value, list the flip-flop. */\n"
    "static void Fftouch(struct Ffpin *p)\n{\n"
    "   struct Flipflop *f = p->Ff;\n\n"
    "   p->Value ^= 1;\n"
    "   if (!f->Queued)\n   {\n      f->Queued = 1;\n      Ffqueue[Ffqueued++] = (int)(f - Ffrecs);\n   }\n}\n\n"
    "/* Puts an output's shadow block in front of level list 0. */\n"
    "static void Ffsplice(struct Nshadow *first, struct Nshadow *last)\n{\n"
    "   if (!first)\n      return;\n"
    "   last->Next = Head[0];\n"
    "   first->Prev = (struct Nshadow *)(&Head[0]);\n"
    "   Head[0]->Prev = last;\n"
    "   Head[0] = first;\n}\n\n"
    "/* The next state of one flip-flop; its outputs' blocks are scheduled when\n"
    "   it changes. Returns nonzero when the flip-flop must be examined at the\n"
    "   next step even if no input changes. */\n"
    "static int Ffupdate(struct Flipflop *f)\n{\n"
    "   long x = FFV(f->X), c = FFV(f->C), next;\n"
    "   int warned = 0;\n\n"
    "   if (f->Family == 3)\n   {\n"
    "      long r = FFV(f->K);\n"
    "      if (x && r)\n      {\n"
    "         fprintf(stderr,\"RSFF %s has bad inputs at bit(s) %d\\n\",f->Name,1);\n"
    "         warned = 1;\n      }\n"
    "      next = x | (f->State & !r);\n   }\n"
    "   else\n   {\n"
    "      if (f->C2 && c == f->C2->Value)\n      {\n"
    "         fprintf(stderr,\"FF:%s has bad clocks\\n\",f->Name);\n"
    "         warned = 1;\n      }\n"
    "      if (f->Family == 0)\n         next = c ? x : f->State;\n"
    "      else if (f->Family == 1)\n         next = f->State ? !(c && FFV(f->K)) : (c && x);\n"
    "      else\n         next = (c && x) ? !f->State : f->State;\n"
    "      if (f->R && !f->R->Value)\n         next = 0;\n"
    "      if (f->S && f->S->Value)\n         next = 1;\n   }\n"
    "   if (next == f->State)\n      return warned;\n"
    "   f->State = next;\n"
    "   Ffsplice(f->QFirst, f->QLast);\n"
    "   Ffsplice(f->NFirst, f->NLast);\n"
    "   return 1;\n}\n\n"
    "static void Ffexamine(int k)\n{\n"
    "   Ffrecs[k].Queued = 0;\n"
    "   if (Ffupdate(&Ffrecs[k]))\n   {\n"
    "      Ffrecs[k].Queued = 1;\n"
    "      Ffqueue[Ffqueued++] = k;\n   }\n}\n\n";

// link_flipflops: fills the pin and flip-flop records from their tables;
// every flip-flop is listed for the end of the first step.
void write_linking(int count, int pin_count, std::FILE* out)
{
    std::fputs("static struct Ffpin *Ffpin_at(int k)\n{\n   return k < 0 ? 0 : &Ffpins[k];\n}\n\n"
               "static struct Nshadow *Ffblock_at(int k)\n{\n   return k < 0 ? 0 : &N[k];\n}\n\n"
               "static void link_flipflops(void)\n{\n   int i;\n   const int *r;\n\n",
               out);
    // Without pins no Pinit table is written, so the loop that names it is left out too.
    if (pin_count > 0)
        std::fprintf(out,
                     "   for (i = 0, r = Pinit; i < %d; i++, r += 2)\n   {\n"
                     "      Ffpins[i].Value = r[0];\n"
                     "      Ffpins[i].Ff = &Ffrecs[r[1]];\n   }\n",
                     pin_count);
    // The stride 11 matches a row of Finit: six pin numbers, the family and four shadow numbers.
    // State 0 has to agree with init_flipflop_outputs, which starts the first output at 0 and the
    // second at 1.
    std::fprintf(out,
                 "   for (i = 0, r = Finit; i < %d; i++, r += 11)\n   {\n"
                 "      Ffrecs[i].X = Ffpin_at(r[0]);\n"
                 "      Ffrecs[i].K = Ffpin_at(r[1]);\n"
                 "      Ffrecs[i].C = Ffpin_at(r[2]);\n"
                 "      Ffrecs[i].C2 = Ffpin_at(r[3]);\n"
                 "      Ffrecs[i].S = Ffpin_at(r[4]);\n"
                 "      Ffrecs[i].R = Ffpin_at(r[5]);\n"
                 "      Ffrecs[i].Family = r[6];\n"
                 "      Ffrecs[i].State = 0;\n"
                 "      Ffrecs[i].Queued = 1;\n"
                 "      Ffrecs[i].QFirst = Ffblock_at(r[7]);\n"
                 "      Ffrecs[i].QLast = Ffblock_at(r[8]);\n"
                 "      Ffrecs[i].NFirst = Ffblock_at(r[9]);\n"
                 "      Ffrecs[i].NLast = Ffblock_at(r[10]);\n"
                 "      Ffrecs[i].Name = Ffnames[i];\n"
                 "      Ffqueue[i] = i;\n   }\n"
                 "   Ffqueued = %d;\n}\n\n",
                 count, count);
}

// The end of a step: the listed flip-flops take their next states. Kept in
// update order when flip-flops may write messages: a long list is read by
// scanning all flip-flops, a short one is sorted.
void write_step(std::FILE* out, int count, bool ordered)
{
    if (ordered)
        std::fputs("static int Ffbyindex(const void *a, const void *b)\n{\n"
                   "   return *(const int *)a - *(const int *)b;\n}\n\n",
                   out);
    // The length is saved and reset first because Ffexamine may list a flip-flop again for the
    // next step. Each examination adds at most one entry, so new entries overwrite only places the
    // loop has already read.
    std::fputs("void Ffstep(void)\n{\n   int n = Ffqueued, i, k;\n\n   Ffqueued = 0;\n", out);
    if (ordered) {
        // With 160 flip-flops the limit is 160 / 16 = 10: 11 listed ones are found by the scan, 10
        // are sorted.
        std::fprintf(out, "   if (n > %d)\n   {\n", std::max(1, count / 16));
        std::fprintf(out, "      for (k=0 ; k<%d ; k++)\n", count);
        std::fputs("         if (Ffrecs[k].Queued)\n            Ffexamine(k);\n      return;\n   }\n", out);
        std::fputs("   qsort(Ffqueue,n,sizeof(int),Ffbyindex);\n", out);
    }
    std::fputs("   for (i=0 ; i<n ; i++)\n      Ffexamine(Ffqueue[i]);\n}\n", out);
}
}  // namespace

bool has_flipflops(const network* nw)
{
    return std::any_of(nw->gatelist.begin(), nw->gatelist.end(), [](const gate* g) { return is_flipflop_gate(g); });
}

void init_flipflop_outputs(gate* g)
{
    for (int k = 0; k < g->output_count && k < 2; ++k)
        if (net* n = g->pins[g->input_count + k]) n->value = k;
}

void plan_flipflops(network* nw)
{
    // Cleared even when there are no flip-flops: the empty order is what makes
    // write_flipflop_records write nothing, so an earlier network's plan must not survive.
    plan = Plan{};
    if (!has_flipflops(nw)) return;
    plan.order = update_order(nw);
    for (int i = 0; i < static_cast<int>(plan.order.size()); ++i) plan.index[plan.order[i]] = i;
    number_pins(nw);
}

// Valid only for a net that some flip-flop reads, since at() throws for others; a reader j of
// another kind yields -1.
int flipflop_pin_record(const net* n, int j) { return plan.slots.at(n)[j]; }

int flipflop_record(const gate* g) { return plan.index.at(g); }

void write_flipflop_records(network* nw, std::FILE* out)
{
    if (plan.order.empty()) return;
    const int count = static_cast<int>(plan.order.size());
    const int pin_count = static_cast<int>(plan.records.size());
    std::fputs(record_types, out);
    std::fprintf(out, "struct Ffpin Ffpins[%d];\n", std::max(1, pin_count));
    std::fprintf(out, "struct Flipflop Ffrecs[%d];\n", count);
    std::fprintf(out, "int Ffqueue[%d];\nint Ffqueued;\n\n", count);
    if (pin_count > 0) {
        std::fputs("/* Flip-flop pin records: initial value, flip-flop */\nstatic const int Pinit[] =\n{\n", out);
        // The nets must already hold their initial values, because the run only toggles what is
        // stored here.
        for (const auto& [n, g] : plan.records) std::fprintf(out, "%d,%d,\n", n->value ? 1 : 0, plan.index.at(g));
        std::fputs("};\n", out);
    }
    std::fputs("/* Flip-flops: pin records X, K, C, C2, S, R (-1 for none), family,\n"
               "   first and last shadows of the two outputs' blocks (-1 for none) */\n"
               "static const int Finit[] =\n{\n",
               out);
    bool ordered = false;
    for (const gate* g : plan.order) {
        FlipflopPins p = flipflop_pins(g->type);
        ordered = ordered || can_warn(g);
        for (int pin : role_pins(p)) std::fprintf(out, "%d,", pin_record(g, pin));
        const auto [q_first, q_last] = output_block(g, 0);
        const auto [n_first, n_last] = output_block(g, 1);
        std::fprintf(out, "%d,%d,%d,%d,%d,\n", family_code(p.family), q_first, q_last, n_first, n_last);
    }
    std::fputs("};\nstatic const char *const Ffnames[] =\n{\n", out);
    for (const gate* g : plan.order) std::fprintf(out, "\"%s\",\n", cgen::string_text(g->name()).c_str());
    std::fputs("};\n\n", out);
    write_linking(count, pin_count, out);
    std::fputs(helpers, out);
    write_step(out, count, ordered);
}

void write_flipflop_routines(std::FILE* out, bool count_gates)
{
    for (bool last : {false, true}) {
        std::fprintf(out, "%s:\n", last ? "FFIN1" : "FFIN");
        if (count_gates) std::fputs("   gate_count++;\n", out);
        // Driver belongs to the shadow being handled, so its Schedule is put back to QUEUE before
        // shp moves on. The Gate word holds the address of a pin record, hence the cast in the
        // next line.
        if (last) std::fputs("   shp->Driver->Schedule = &&QUEUE;\n", out);
        std::fputs("   Fftouch((struct Ffpin *)shp->Gate);\n   shp = shp->Next;\n   goto * shp->Rtn;\n", out);
    }
}

void write_flipflop_step_call(const network* nw, std::FILE* out)
{
    if (has_flipflops(nw)) std::fputs("      Ffstep();\n", out);
}
}  // namespace eventgen
