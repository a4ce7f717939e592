// Placeholder until the functional code generator lands.
#include "funcgen/funcgen.h"

namespace funcgen {
void makec(network*, std::FILE*) {}
void genmain(network*, std::FILE*) {}
}  // namespace funcgen
