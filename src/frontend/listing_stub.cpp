// Placeholder listing until it lands.
#include "frontend/listing.h"
#include "frontend/dump.h"
void prnetwk(network*, std::FILE*) {}
void prgate(gate*, std::FILE*) {}
void Dprnetwk(network*, std::FILE*) {}
