// Word vocabularies matched without regard to letter case: gate types, net
// type words of the wire attribute "type", fault kinds, and the active-low
// naming rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Case-folding table: 'A'..'Z' map to 'a'..'z', every other byte to itself.
extern const unsigned char ultab[256];

// True when the word equals `lower` (lower case) after folding.
bool folded_equals(std::string_view word, std::string_view lower);

// Gate type code of a type word, 0 for a call of a circuit.
int gate_type_code(std::string_view word);
// The table lookup behind gate_type_code.
int lookup_gate_type(std::string_view word);
// Net type value of a word: a flag bit to set, its complement to clear it,
// 0 when the word is not recognised.
int net_type_flag(std::string_view word);
// Fault kind code 1..10, 0 when the word is not recognised.
int fault_kind_code(std::string_view word);
// 1 when the name is at least three characters long and ends in ".l"/".L".
int active_low(std::string_view name);

// Upper-case name of a fault kind 1..10, nullptr otherwise.
const char* fault_kind_name(int type);

// The words of each vocabulary, for suggestions: the gate types of this
// program, the net type words, the fault kinds (lower case).
std::vector<std::string> gate_type_words();
std::vector<std::string> net_type_words();
std::vector<std::string> fault_kind_words();
