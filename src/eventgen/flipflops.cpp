#include "eventgen/flipflops.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "cgen/ctext.h"
#include "eventgen/shadows.h"
#include "funcgen/schedule.h"
#include "model/conngbls.h"
#include "model/flipflop_pins.h"

namespace eventgen {
namespace {

// The input pins in the order of a flip-flop record's pin pointers X, K,
// C, C2, S, R.
std::array<int, 6> role_pins(const FlipflopPins& p) { return {p.data, p.second, p.clock, p.clock2, p.set, p.clear}; }

// The family number the generated update switches on.
int family_code(FlipflopFamily f)
{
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
    FlipflopPins p = flipflop_pins(g->type);
    return p.family == FlipflopFamily::RS || p.clock2 >= 0;
}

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
            for (int k = 0; k < g->input_count; ++k) {
                if (g->pins[k] != n || m-- > 0) continue;
                pins[k] = slots[j] = static_cast<int>(plan.records.size());
                plan.records.emplace_back(n, g);
                break;
            }
        }
    }
}

std::string pin_address(const gate* g, int pin)
{
    if (pin < 0) return "0";
    auto found = plan.pins.find(g);
    if (found == plan.pins.end() || pin >= static_cast<int>(found->second.size()) || found->second[pin] < 0) return "0";
    return "&Ffpins[" + std::to_string(found->second[pin]) + "]";
}

// First and last shadow of an output's block, or two nulls.
std::string block_words(const gate* g, int k)
{
    const net* n = k < g->output_count ? g->pins[g->input_count + k] : nullptr;
    if (!n || shadow_count(n) == 0) return "0,0";
    return "&" + AsmText::numbered('N', n->mark) + ",&" + AsmText::numbered('N', last_shadow(n));
}

const char* const record_types =
    "\n#include <stdlib.h>\n\n"
    "/* The current value of one flip-flop input and its flip-flop. */\n"
    "struct Ffpin\n{\n   long Value;\n   struct Flipflop *Ff;\n};\n\n"
    "/* One flip-flop: its inputs, its state, whether it is listed for the\n"
    "   end of the step, and the shadow blocks of its two outputs. */\n"
    "struct Flipflop\n{\n"
    "   struct Ffpin *X, *K, *C, *C2, *S, *R;\n"
    "   long Family;\n   long State;\n   long Queued;\n"
    "   struct Nshadow *QFirst, *QLast, *NFirst, *NLast;\n"
    "   const char *Name;\n};\n\n";

const char* const helpers =
    "#define FFV(p) ((p) ? (p)->Value : 0)\n\n"
    "/* A flip-flop input changed: keep its value, list the flip-flop. */\n"
    "static void Fftouch(struct Ffpin *p)\n{\n"
    "   struct Flipflop *f = p->Ff;\n\n"
    "   p->Value ^= 1;\n"
    "   if (!f->Queued)\n   {\n      f->Queued = 1;\n      Ffqueue[Ffqueued++] = f - Ffrecs;\n   }\n}\n\n"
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

// The end of a step: the listed flip-flops take their next states. Kept in
// update order when flip-flops may write messages: a long list is read by
// scanning all flip-flops, a short one is sorted.
void write_step(std::FILE* out, int count, bool ordered)
{
    if (ordered)
        std::fputs("static int Ffbyindex(const void *a, const void *b)\n{\n"
                   "   return *(const int *)a - *(const int *)b;\n}\n\n",
                   out);
    std::fputs("void Ffstep(void)\n{\n   int n = Ffqueued, i, k;\n\n   Ffqueued = 0;\n", out);
    if (ordered) {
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
    plan = Plan{};
    if (!has_flipflops(nw)) return;
    plan.order = update_order(nw);
    for (int i = 0; i < static_cast<int>(plan.order.size()); ++i) plan.index[plan.order[i]] = i;
    number_pins(nw);
}

void write_pin_word(const net* n, int j, const AsmText& text)
{
    text.word_offset("Ffpins", 2L * text.word_size() * plan.slots.at(n)[j]);
}

void write_flipflop_records(network* nw, std::FILE* out)
{
    if (plan.order.empty()) return;
    const int count = static_cast<int>(plan.order.size());
    const int pin_count = std::max<int>(1, static_cast<int>(plan.records.size()));
    std::fputs(record_types, out);
    std::fprintf(out, "extern struct Flipflop Ffrecs[%d];\n", count);
    std::fprintf(out, "struct Ffpin Ffpins[%d] =\n{\n", pin_count);
    for (const auto& [n, g] : plan.records) std::fprintf(out, "   {%d,&Ffrecs[%d]},\n", n->value ? 1 : 0, plan.index.at(g));
    std::fputs("};\n", out);
    std::fprintf(out, "struct Flipflop Ffrecs[%d] =\n{\n", count);
    bool ordered = false;
    for (const gate* g : plan.order) {
        FlipflopPins p = flipflop_pins(g->type);
        ordered = ordered || can_warn(g);
        std::fputs("   {", out);
        for (int pin : role_pins(p)) std::fprintf(out, "%s,", pin_address(g, pin).c_str());
        std::fprintf(out, "%d,0,1,%s,%s,\"%s\"},\n", family_code(p.family), block_words(g, 0).c_str(),
                     block_words(g, 1).c_str(), cgen::string_text(g->name()).c_str());
    }
    std::fputs("};\n", out);
    // Every flip-flop is examined after the first vector.
    std::fprintf(out, "int Ffqueue[%d] =\n{", count);
    for (int i = 0; i < count; ++i) std::fprintf(out, "%s%s%d", i ? "," : "", i % 16 ? "" : "\n   ", i);
    std::fprintf(out, "\n};\nint Ffqueued = %d;\n\n", count);
    std::fputs(helpers, out);
    write_step(out, count, ordered);
}

std::string flipflop_ref_labels(const network* nw)
{
    return plan.order.empty() || !has_flipflops(nw) ? "" : ",&&FFIN,&&FFIN1";
}

void write_flipflop_routines(const network* nw, std::FILE* out, const AsmText& text)
{
    if (plan.order.empty() || !has_flipflops(nw)) return;
    for (bool last : {false, true}) {
        const char* name = last ? "FFIN1" : "FFIN";
        std::fprintf(out, "%s:\n", name);
        text.routine_label(name);
        if (count_gates) std::fputs("   gate_count++;\n", out);
        if (last) std::fputs("   shp->Driver->Schedule = AQUEUE;\n", out);
        std::fputs("   Fftouch((struct Ffpin *)shp->Gate);\n   shp = shp->Next;\n   goto * shp->Rtn;\n", out);
    }
}

void write_flipflop_step_call(const network* nw, std::FILE* out)
{
    if (has_flipflops(nw)) std::fputs("      Ffstep();\n", out);
}
}  // namespace eventgen
