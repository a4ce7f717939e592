#include "cgen/vectorcheck.h"

#include <string>

#include "runtime/text.h"

namespace cgen {

void write_vector_check(std::FILE* out, network* nw)
{
    std::fputs(runtime::vector_check_head, out);
    const int n = nw->input_count;
    std::fprintf(out, "#define VCHK_INPUTS %d\n", n);
    std::string widths;
    for (int k = 0; k < n; ++k) widths += std::to_string(nw->inputs()[k]->width) + ",";
    std::fprintf(out, "static const unsigned char vchk_width[VCHK_INPUTS + 1] = {%s0};\n", widths.c_str());
    std::fputs(runtime::vector_check, out);
}

}  // namespace cgen
