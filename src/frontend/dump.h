// Debug dump of a network, record by record.
#pragma once

#include <cstdio>

#include "model/records.h"

void Dprnetwk(network* nw, std::FILE* out);
