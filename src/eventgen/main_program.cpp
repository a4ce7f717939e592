// The simulator's main program: reads vectors, splices the shadow block of
// every changed input into level list 0, runs the threaded code and prints
// the outputs.
#include <cstdio>

#include "cgen/vectorcheck.h"
#include "eventgen/eventgen.h"
#include "eventgen/flipflops.h"
#include "eventgen/shadows.h"
#include "eventgen/vector_routines.h"
#include "model/globals.h"

namespace eventgen {

void write_input_splice(std::FILE* out, int i, const net* n)
{
    // An input without shadows (unread, not an output) has nothing to run.
    if (shadow_count(n) == 0) return;
    const int first = n->mark, last = last_shadow(n);
    std::fprintf(out, "   if (New[%d] != Old[%d])\n   {\n", i, i);
    std::fprintf(out, "      Old[%d] = New[%d];\n", i, i);
    std::fprintf(out, "      N[%d].Next = Head[0];\n", last);
    std::fprintf(out, "      N[%d].Prev = (struct Nshadow *)(&Head[0]);\n", first);
    std::fprintf(out, "      Head[0]->Prev = &N[%d];\n", last);
    std::fprintf(out, "      Head[0] = &N[%d];\n", first);
    std::fputs("   }\n", out);
}

namespace {
void write_main(network* top, std::FILE* out, const CodeOptions& options)
{
    write_vector_prototypes(out);
    std::fputs("\nint main(int argc, char **argv)\n", out);
    std::fputs("{\n", out);
    std::fputs("   int goodvec;\n\n", out);
    std::fputs("   vcd_open(argc,argv);\n", out);
    if (options.count_gates) std::fputs("   gate_count = 0;\n", out);
    // The records are linked by the first call of the threaded function,
    // before any input is spliced into them; with nothing spliced that
    // call processes no events.
    if (!options.readonly)
        std::fprintf(out, "   %s(stdout);\n", top->cname.c_str());
    std::fputs("   goodvec = getvec(stdin,stdout);\n", out);
    std::fputs("   while (goodvec)\n", out);
    std::fputs("   {\n", out);
    if (!options.readonly) {
        for (int i = 0; i < top->input_count; ++i) write_input_splice(out, i, top->inputs()[i]);
        std::fprintf(out, "      %s(stdout);\n", top->cname.c_str());
        std::fputs("      if (vcd_file) vcd_dump();\n", out);
        if (!options.noprint) std::fputs("      putvec(stdout);\n", out);
        write_flipflop_step_call(top, out);
    }
    std::fputs("      goodvec = getvec(stdin,stdout);\n", out);
    std::fputs("   }\n", out);
    std::fputs("   vcd_close();\n", out);
    if (options.count_gates) std::fputs("   fprintf(stderr,\"Gates Simulated %d\\n\",gate_count);\n", out);
    std::fputs("   return 0;\n", out);
    std::fputs("}\n\n", out);
}
}  // namespace

void write_main_program(network* top, std::FILE* out, const CodeOptions& options)
{
    if (cktbad || !top) return;
    cgen::write_vector_check(out, top);
    write_waveform_support(top, out);
    write_main(top, out, options);
    write_line_reader(out);
    write_getvec(top->input_count, out);
    write_putvec(top->output_count, out);
    write_xtoi(out);
}
}  // namespace eventgen
