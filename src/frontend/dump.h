// Debug dump of a network, record by record.
//
// Records are identified by a number given in order of first appearance
// within one dump_network call (1, 2, ...; 00000000 for none), so dumps are
// the same from run to run whatever the addresses.
#pragma once

#include <cstdio>

#include "model/records.h"

void dump_network(network* nw, std::FILE* out);
// The parts of a network dump; they continue the numbering of the current
// (or last) dump_network call.
void dump_attribute(attrhold* a, std::FILE* out);
void dump_gate(gate* g, std::FILE* out);
void dump_net(net* n, std::FILE* out);
void dump_faults(fault* f, std::FILE* out);
