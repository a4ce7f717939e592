// Generators of the functional blocks. Each takes the gate and its word
// width; the stateful ones (register, counter, ram) also take the phase:
// 1 declarations, 2 outputs from the state at the start of the network
// function, 3 the update code.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace funcgen {

void Cfbmux(gate* g, int W, std::FILE* out);
void Cfbdmux(gate* g, int W, std::FILE* out);
void Cfbdec(gate* g, int W, std::FILE* out);
void Cfbenc(gate* g, int W, std::FILE* out);
void Cfbalu(gate* g, int W, std::FILE* out);
// The ALU function number of a function name (case ignored), 0 for none.
int aluf(const char* name);
void Cfbadd(gate* g, int W, std::FILE* out);
void Cfbcmp(gate* g, int W, std::FILE* out);
void Cfbmul(gate* g, int W, std::FILE* out);
void Cfbdiv(gate* g, int W, std::FILE* out);
void Cfbshift(gate* g, int W, std::FILE* out);
void Cfbreg(gate* g, int W, std::FILE* out, int phase);
void Cfbctr(gate* g, int W, std::FILE* out, int phase);
void Cfbram(gate* g, int W, std::FILE* out, int phase);

}  // namespace funcgen
