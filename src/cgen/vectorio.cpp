#include "cgen/vectorio.h"

#include "cgen/vectorcheck.h"
#include "runtime/text.h"

namespace cgen {

void write_vector_io(std::FILE* out, network* nw)
{
    std::fputs(runtime::vector_io_head, out);
    write_vector_check(out, nw);
    std::fputs(runtime::vector_reader, out);
}

void write_vector_loop_head(std::FILE* out)
{
    std::fputs("   for (;;)\n   {\n      int i;\n"
               "      char *line = vin_next(&len);\n      if (!line)\n      {\n         if (!vin_more()) break;\n"
               "         continue;\n      }\n      i = vin_kind(line, len);\n      if (i == VIN_QUIT) break;\n"
               "      if (i == VIN_ECHO)\n      {\n         vout_echo(line, len);\n         continue;\n      }\n",
               out);
}

void write_batch_loop(std::FILE* out) { std::fputs(runtime::batch_loop, out); }

}  // namespace cgen
