// The threaded code of the top network: prologue, record types, the
// record tables, the function that links them and the simulating function.
#include <cstdio>

#include "eventgen/eventgen.h"
#include "eventgen/flipflops.h"
#include "eventgen/threaded.h"
#include "model/globals.h"

namespace eventgen {
namespace {

void write_prologue(const network* nw, std::FILE* out, bool count_gates)
{
    std::fputs("#include <stdio.h>\n#include <stdlib.h>\n\n", out);
    std::fputs("int count;\n", out);
    // -c: the number of gate input events processed, reported by main.
    if (count_gates)
        std::fputs("/* gate_count: gate input events processed, one each time a change\n"
                   "   of a net reaches a gate that reads it */\n"
                   "int gate_count;\n",
                   out);
    write_zero_vector_macro(nw->input_count, "INPINIT", out);
    std::fprintf(out, "long Old[%d] = INPINIT;\n", nw->input_count);
    std::fprintf(out, "long New[%d] = INPINIT;\n", nw->input_count);
}

void write_record_types(std::FILE* out)
{
    std::fputs("typedef struct Nshadow\n"
               "{\n"
               "   struct Nshadow *Next;\n"
               "   struct Nshadow *Prev;\n"
               "   void *Rtn;\n"
               "   struct Gshadow *Gate;\n"
               "   struct Gshadow *Driver;\n"
               "}\n"
               "NSHADOW;\n\n"
               "typedef struct Gshadow\n"
               "{\n"
               "   struct Nshadow *Begin;\n"
               "   struct Nshadow *End;\n"
               "   void *Up;\n"
               "   void *Down;\n"
               "   void *Schedule;\n"
               "   struct Nshadow *Head;\n"
               "   long Value; /* the output's value, toggled by QUEUE and DEQUEUE */\n"
               "}\n"
               "GSHADOW;\n\n",
               out);
}
}  // namespace

void write_simulator(network* top, std::FILE* out, const CodeOptions& options)
{
    if (cktbad || !top) return;
    levelize(top);
    set_initial_values(top);
    refuse_multiple_drivers(top);
    refuse_wide_nets(top);
    plan_flipflops(top);

    const int limit = counter_limit(top);
    write_prologue(top, out, options.count_gates);
    write_record_types(out);
    write_routine_numbers(out, limit, has_flipflops(top));
    const RecordCounts counts = write_records(top, out);
    write_flipflop_records(top, out);
    write_linker(counts, out);
    write_function(top, out, limit, options.count_gates);
}
}  // namespace eventgen
