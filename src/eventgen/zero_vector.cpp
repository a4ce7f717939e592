// Initialiser macro of the input vectors.
#include "eventgen/eventgen.h"

namespace eventgen {
void write_zero_vector_macro(int count, const char* name, std::FILE* out)
{
    std::fprintf(out, "#define %s {", name);
    for (int i = 0; i < count; ++i) std::fputs("0,", out);
    std::fputs("};\n", out);
}
}  // namespace eventgen
