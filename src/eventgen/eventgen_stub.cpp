// Placeholder until the threaded-code generator lands.
#include "eventgen/eventgen.h"

namespace eventgen {
void makec(network*, std::FILE*) {}
void genmain(network*, std::FILE*) {}
}  // namespace eventgen
