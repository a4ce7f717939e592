// Debug dump of a network, record by record.
//
// Records are identified by a number given in order of first appearance
// within one Dprnetwk call (1, 2, ...; 00000000 for none), so dumps are
// the same from run to run whatever the addresses.
#pragma once

#include <cstdio>

#include "model/records.h"

void Dprnetwk(network* nw, std::FILE* out);
// The parts of a network dump; they continue the numbering of the current
// (or last) Dprnetwk call.
void Dprattr(attrhold* a, std::FILE* out);
void Dprgate(gate* g, std::FILE* out);
void Dprnet(net* n, std::FILE* out);
void Dprfault(fault* f, std::FILE* out);
