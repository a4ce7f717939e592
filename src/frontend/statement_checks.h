// Located messages about the statement being read: words of a wire
// statement the later phases will refuse, and names declared twice.
#pragma once

#include <string>

#include "model/globals.h"

// Attribute names and values of a wire statement that no later phase
// accepts, each reported at its word with a suggestion.
void explain_wire_attributes(const AttrList& list);
// `what` ("gate", "circuit", "input" ...) named `name` in this statement is
// already declared.
void explain_duplicate(const char* what, const std::string& name);
// A located error at the last place of `word` in this statement.
void report_statement_word(const std::string& word, const std::string& text);
