// Option -O: the bit-parallel simulator where the circuit allows it,
// otherwise the standard network function with a fast main program that
// reads and prints vectors through the fast vector reader and printer.
#include <string>

#include "cgen/pieces.h"
#include "cgen/vectorio.h"
#include "funcgen/bitparallel.h"
#include "funcgen/fragments.h"
#include "funcgen/funcgen.h"
#include "model/globals.h"
#include "model/program.h"
#include "runtime/text.h"

namespace funcgen {
namespace {

int hex_digits(int width) { return (width + 3) / 4; }

// Assigns the fields read (fv_in) to the primary inputs, cut to their widths.
void write_take_inputs(network* nw, std::FILE* out)
{
    cgen::FunctionPieces take(out, "fv_take");
    for (int k = 0; k < nw->input_count; ++k) {
        const net* x = nw->inputs()[k];
        if (x->width >= 32)
            std::fprintf(take.statement(), "   %s = fv_in[%d];\n", x->cname.c_str(), k);
        else
            std::fprintf(take.statement(), "   %s = fv_in[%d]&%uu;\n", x->cname.c_str(), k, low_mask(x->width));
    }
    take.finish();
}

// Writes the output line at o: every primary output as zero-padded
// hexadecimal of its width's digits, separated by commas. Returns the
// line's length.
std::size_t write_put_outputs(network* nw, std::FILE* out)
{
    cgen::FunctionPieces put(out, "fv_put", "char *o", "o");
    std::size_t at = 0;
    for (int k = 0; k < nw->output_count; ++k) {
        const net* y = nw->outputs()[k];
        int digits = hex_digits(y->width);
        std::FILE* f = put.statement();
        if (k > 0) std::fprintf(f, "   o[%zu] = ',';\n", at++);
        if (y->width >= 32)
            std::fprintf(f, "   vout_hex(o + %zu, (uint32_t)%s, %d);\n", at, y->cname.c_str(), digits);
        else
            std::fprintf(f, "   vout_hex(o + %zu, (uint32_t)(%s&%uu), %d);\n", at, y->cname.c_str(),
                         low_mask(y->width), digits);
        at += digits;
    }
    std::fprintf(put.statement(), "   o[%zu] = '\\n';\n", at);
    put.finish();
    return at + 1;
}

// Whether the network function may print (the divider's division by zero):
// then pending output is handed to stdout before it runs, to keep the order.
bool network_prints(const network* nw)
{
    for (const gate* g : nw->gatelist)
        if (g->type == gt::DIVIDER) return true;
    return false;
}

void write_scalar_main(network* nw, std::FILE* out, const CodeOptions& options)
{
    cgen::write_vector_io(out, nw);
    // --threads N is taken and the vectors stay on one process: a word
    // circuit's network function is evaluated vector by vector.
    std::fputs(threads_usage, out);
    write_waveform_support(nw, out);
    std::fputs(runtime::threads_option, out);
    std::fputs(runtime::print_hex, out);
    std::fprintf(out, "\nstatic uint32_t fv_in[%d];\n\n", nw->input_count > 0 ? nw->input_count : 1);
    write_take_inputs(nw, out);
    std::size_t line_size = write_put_outputs(nw, out);
    std::fputs("int main(int argc, char **argv)\n{\n   size_t len;\n   vchk_start(argv[0]);\n   bw_threads(&argc, argv);\n"
               "   vcd_open(argc,argv);\n", out);
    cgen::write_vector_loop_head(out);
    if (!options.readonly) {
        std::fprintf(out, "      vin_fields(line, fv_in, %d);\n      fv_take();\n", nw->input_count);
        if (network_prints(nw)) std::fputs("      vout_flush();\n", out);
        std::fprintf(out, "      %s();\n      if (vcd_file) vcd_dump();\n", nw->cname.c_str());
        if (!options.noprint) std::fprintf(out, "      i = (int)vout_room(%zu);\n      fv_put(vout_buf + i);\n", line_size);
    }
    std::fputs("   }\n   vout_flush();\n   vcd_close();\n   return 0;\n}\n", out);
}

}  // namespace

void write_fast_simulator(network* nw, std::FILE* out, const CodeOptions& options)
{
    if (cktbad || !nw) return;
    if (fits_bit_parallel(nw)) {
        if (std::optional<BitPlan> plan = plan_bit_parallel(nw)) {
            std::fputs("/* bit-parallel simulator: 64 vectors per pass */\n", out);
            cgen::write_vector_io(out, nw);
            BitCode form = code_form(*plan);
            write_bit_network(*plan, form, out);
            write_bit_main(nw, *plan, form, out, options);
            return;
        }
    }
    write_simulator(nw, out, options);
}

void write_fast_main_program(network* nw, std::FILE* out, const CodeOptions& options)
{
    if (cktbad || !nw || fits_bit_parallel(nw)) return;
    write_scalar_main(nw, out, options);
}

}  // namespace funcgen
