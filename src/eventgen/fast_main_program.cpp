// Option -O: the same threaded code with a main program that reads and
// prints vectors through the fast vector reader and printer and, where the
// circuit allows it, the mixed simulation of batches (mixed_simulation.h).
// It prints exactly what the standard main program prints.
#include <cstdio>
#include <vector>

#include "cgen/vectorio.h"
#include "eventgen/eventgen.h"
#include "eventgen/flipflops.h"
#include "eventgen/mixed_simulation.h"
#include "eventgen/shadows.h"
#include "funcgen/bitparallel.h"
#include "model/globals.h"
#include "runtime/text.h"

namespace eventgen {
namespace {

void write_print_outputs(const network* top, std::FILE* out)
{
    const int n = top->output_count;
    for (int k = 0; k < n; ++k)
        std::fprintf(out, "      vout_lx((unsigned long)Outputs[%d]->Gate, '%s');\n", k, k + 1 < n ? "," : "\\n");
}

// Each input's first and last shadow (-1: none) and the splice over them.
void write_input_splice_tables(network* top, std::FILE* out)
{
    std::vector<long long> first, last;
    for (int i = 0; i < top->input_count; ++i) {
        const net* n = top->inputs()[i];
        bool spliced = shadow_count(n) > 0;
        first.push_back(spliced ? n->mark : -1);
        last.push_back(spliced ? last_shadow(n) : -1);
    }
    std::fprintf(out, "\n#define EV_INPUTS %d\n", top->input_count);
    write_int_table("int", "ev_first", "EV_INPUTS + 1", first, out);
    write_int_table("int", "ev_last", "EV_INPUTS + 1", last, out);
    std::fputs(runtime::event_splice, out);
}

}  // namespace

void write_fast_main_program(network* top, std::FILE* out, const CodeOptions& options)
{
    if (cktbad || !top) return;
    cgen::write_vector_io(out, top);
    std::fputs(funcgen::threads_usage, out);
    write_waveform_support(top, out);
    std::fputs(runtime::threads_option, out);
    std::fputs(runtime::print_lx, out);
    write_input_splice_tables(top, out);
    const std::optional<funcgen::BitPlan> plan = plan_mixed_simulation(top, options);
    if (plan) write_mixed_simulation(top, *plan, out, options);

    std::fprintf(out, "\n/* Vector by vector through the threaded code */\nstatic uint32_t ev_fields[%d];\n\n",
                 top->input_count + 1);
    std::fputs("static void ev_run(void)\n{\n   size_t len;\n", out);
    cgen::write_vector_loop_head(out);
    if (!options.readonly) {
        // Fields are read as 32-bit words and stored sign-extended, as the
        // standard reader's int conversion stores them.
        std::fprintf(out,
                     "      vin_fields(line, ev_fields, %d);\n"
                     "      for (i = 0; i < %d; i++) New[i] = (int32_t)ev_fields[i];\n",
                     top->input_count, top->input_count);
        std::fprintf(out, "      ev_splice_changed();\n      %s(stdout);\n", top->cname.c_str());
        std::fputs("      if (vcd_file) vcd_dump();\n", out);
        if (!options.noprint) write_print_outputs(top, out);
        write_flipflop_step_call(top, out);
    }
    std::fputs("   }\n}\n", out);

    std::fputs("\nint main(int argc, char **argv)\n{\n   vchk_start(argv[0]);\n   bw_threads(&argc, argv);\n"
               "   vcd_open(argc,argv);\n", out);
    if (options.count_gates) std::fputs("   gate_count = 0;\n", out);
    // The first call links the records; nothing is spliced in yet.
    if (!options.readonly) std::fprintf(out, "   %s(stdout);\n", top->cname.c_str());
    // The waveform dump reads the threaded code's records after every vector.
    // Worker processes take the batches where nothing is dumped; a circuit
    // without the mixed simulation keeps one process.
    std::fputs(plan ? "   if (vcd_file)\n      ev_run();\n   else if (bw_workers > 1 && BATCH_PRINT)\n   {\n"
                      "      bp_start();\n      if (!bw_run()) batch_run();\n   }\n   else\n      hy_run();\n"
                    : "   ev_run();\n",
               out);
    std::fputs("   vout_flush();\n   vcd_close();\n", out);
    if (options.count_gates) std::fputs("   fprintf(stderr,\"Gates Simulated %d\\n\",gate_count);\n", out);
    std::fputs("   return 0;\n}\n\n", out);
}
}  // namespace eventgen
