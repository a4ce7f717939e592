// Source listing: prints a network back in the description language.
#pragma once

#include <cstdio>

#include "model/records.h"

void prnetwk(network* nw, std::FILE* out);
void prgate(gate* g, std::FILE* out);
