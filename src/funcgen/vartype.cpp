#include "funcgen/vartype.h"

#include <cstdio>

#include "cgen/target.h"
#include "model/globals.h"

namespace funcgen {
namespace {
int msg32 = 0;  // the width message has been written
}

const char* declared_type(int width)
{
    if (width > 32) {
        if (!msg32) std::fprintf(stderr, "Widths greater than 32 have not yet been implemented\n");
        msg32 = 1;
        cktbad = 1;
    }
    return cgen::width_type(width);
}

}  // namespace funcgen
