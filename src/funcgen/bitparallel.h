// C text of the bit-parallel simulator (option -O on circuits of one-bit
// simple gates): net words, the evaluation of a plan, and a main program
// that reads up to 64 vectors, evaluates them in one pass and prints their
// lines in order, comment lines in their places.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "funcgen/bitplan.h"
#include "model/code_options.h"

namespace funcgen {

// The usage line of the -O simulators, which take --threads N: defined
// before the waveform support, whose argument check prints it.
inline constexpr const char* threads_usage = "#define VCD_USAGE \"[--vcd FILE] [--threads N] < VECTORS\"\n";

// The evaluation as straight code (one statement per operation, in
// functions of bounded size) or, for large circuits, as a table of
// operations and a loop over it, which the C compiler digests at once.
enum class BitCode { straight, table };

constexpr std::size_t straight_code_limit = 20000;  // operations
BitCode code_form(const BitPlan& plan);

// The net words, their start values (bp_start()) and the plan's operations
// (bp_evaluate()), for any program that drives the words.
void write_bit_network(const BitPlan& plan, BitCode form, std::FILE* out);

// The C object of net word w: element w of the array bit_word_array, or
// with straight code a variable of its own.
std::string bit_word(int w, BitCode form);
inline constexpr const char* bit_word_array = "bp_w";

// A constant table `name` of the addresses of the words (a null entry
// when there are none).
void write_word_table(const char* name, const std::vector<int>& words, BitCode form, std::FILE* out);

// The waveform dump support, every dumped net read as its bit of the
// vector being dumped; after write_bit_network.
void write_bit_waveform_support(network* nw, BitCode form, std::FILE* out);

// The batch loop over vector lines (batch_run) and the word pass over a
// batch (bp_word_pass: bp_lanes in, output lines filled in); after
// write_bit_network and the vector reader and printer. The caller writes
// batch_take and batch_finish.
void write_word_pass(const BitPlan& plan, BitCode form, std::FILE* out, const CodeOptions& options);

// The waveform dump, the batch loop and main; after write_bit_network and
// the vector reader and printer.
void write_bit_main(network* nw, const BitPlan& plan, BitCode form, std::FILE* out, const CodeOptions& options);

}  // namespace funcgen
