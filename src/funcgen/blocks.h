// Generators of the functional blocks. Each takes the gate and its word
// width; the stateful ones (register, counter, ram) also take the phase:
// 1 declarations, 2 outputs from the state at the start of the network
// function, 3 the update code.
#pragma once

#include <cstdio>

#include "model/records.h"

namespace funcgen {

void mux_code(gate* g, int W, std::FILE* out);
void demux_code(gate* g, int W, std::FILE* out);
void decoder_code(gate* g, int W, std::FILE* out);
void encoder_code(gate* g, int W, std::FILE* out);
void alu_code(gate* g, int W, std::FILE* out);
// The ALU function number of a function name (case ignored), 0 for none.
int alu_function_code(const char* name);
void adder_code(gate* g, int W, std::FILE* out);
void comparator_code(gate* g, int W, std::FILE* out);
void multiplier_code(gate* g, int W, std::FILE* out);
void divider_code(gate* g, int W, std::FILE* out);
void shifter_code(gate* g, int W, std::FILE* out);
void register_code(gate* g, int W, std::FILE* out, int phase);
void counter_code(gate* g, int W, std::FILE* out, int phase);
void ram_code(gate* g, int W, std::FILE* out, int phase);
// True for a RAM whose storage is allocated in pages (malloc and exit).
bool is_paged_ram(const gate* g);

}  // namespace funcgen
