// The generated function that turns the record tables into linked records:
// record numbers become addresses, routine numbers become the addresses of
// the simulating function's labels, which only that function can take and
// hands over in a table.
#include <cstdio>

#include "eventgen/threaded.h"

namespace eventgen {
namespace {

void link_trailers(int levels, std::FILE* out)
{
    // Trailer i ends level list i; its Prev and Gate words point to entry i
    // of Head, read as a record whose Next word is the entry.
    std::fprintf(out,
                 "   for (i = 0; i < %d; i++)\n"
                 "   {\n"
                 "      T[i].Next = 0;\n"
                 "      T[i].Prev = (NSHADOW *)&Head[i];\n"
                 "      T[i].Rtn = rtn[i < %d ? R_TRAILER : R_TRAILER1];\n"
                 "      T[i].Gate = (GSHADOW *)&Head[i];\n"
                 "      T[i].Driver = 0;\n"
                 "      Head[i] = &T[i];\n"
                 "   }\n",
                 levels, levels - 1);
}

// The Gate word of a flip-flop's reader shadow points to its pin record.
const char* const pin_case =
    "      else if (r[2] == R_FFIN || r[2] == R_FFIN1)\n"
    "      {\n"
    "         N[i].Gate = (GSHADOW *)&Ffpins[r[3]];\n"
    "      }\n";

void link_net_shadows(int count, bool flipflops, std::FILE* out)
{
    std::fprintf(out,
                 "   text_numbers(Ninit_text, (unsigned int *)Ninit, sizeof Ninit / sizeof Ninit[0], 1);\n"
                 "   for (i = 0, r = Ninit; i < %d; i++, r += %d)\n"
                 "   {\n"
                 "      N[i].Next = r[0] < 0 ? 0 : &N[r[0]];\n"
                 "      N[i].Prev = r[1] < 0 ? 0 : &N[r[1]];\n"
                 "      N[i].Rtn = rtn[r[2]];\n"
                 "      if (r[2] == R_MONITOR || r[2] == R_MONITOR1)\n"
                 "      {\n"
                 "         N[i].Gate = (GSHADOW *)(long)r[3];\n"
                 "      }\n"
                 "%s"
                 "      else\n"
                 "      {\n"
                 "         N[i].Gate = &G[r[3]];\n"
                 "      }\n"
                 "      N[i].Driver = r[4] < 0 ? 0 : &G[r[4]];\n"
                 "   }\n",
                 count, net_shadow_fields, flipflops ? pin_case : "");
}

void link_gate_shadows(int count, std::FILE* out)
{
    std::fprintf(out,
                 "   text_numbers(Ginit_text, (unsigned int *)Ginit, sizeof Ginit / sizeof Ginit[0], 1);\n"
                 "   for (i = 0, r = Ginit; i < %d; i++, r += %d)\n"
                 "   {\n"
                 "      G[i].Begin = r[0] < 0 ? 0 : &N[r[0]];\n"
                 "      G[i].End = r[1] < 0 ? 0 : &N[r[1]];\n"
                 "      G[i].Up = rtn[r[2]];\n"
                 "      G[i].Down = rtn[r[3]];\n"
                 "      G[i].Schedule = rtn[r[4]];\n"
                 "      G[i].Head = (NSHADOW *)&Head[r[5]];\n"
                 "      G[i].Value = r[6];\n"
                 "   }\n",
                 count, gate_shadow_fields);
}

void link_outputs(int count, std::FILE* out)
{
    std::fprintf(out,
                 "   for (i = 0; i < %d; i++)\n"
                 "   {\n"
                 "      Outputs[i] = &N[Oinit[i]];\n"
                 "   }\n",
                 count);
}
}  // namespace

void write_linker(const RecordCounts& counts, std::FILE* out)
{
    std::fputs("\n/* Fills the records from the tables; rtn maps routine numbers to the\n"
               "   simulating function's labels */\n"
               "static void link_records(void *const *rtn)\n"
               "{\n"
               "   int i;\n",
               out);
    if (counts.shadows > 0 || counts.gates > 0) std::fputs("   const int *r;\n", out);
    std::fputs("\n", out);
    link_trailers(counts.levels, out);
    if (counts.shadows > 0) link_net_shadows(counts.shadows, counts.flipflops, out);
    if (counts.gates > 0) link_gate_shadows(counts.gates, out);
    if (counts.outputs > 0) link_outputs(counts.outputs, out);
    if (counts.flipflops) std::fputs("   link_flipflops();\n", out);
    std::fputs("}\n", out);
}
}  // namespace eventgen
