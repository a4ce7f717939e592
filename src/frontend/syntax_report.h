// Located messages of the parser: what a syntax error really is, and the
// circuit that is still open when the input or the next circuit comes.
#pragma once

#include <string>
#include <vector>

#include "diag/position.h"

// A syntax error at the last token. `got` is the parser's name of that
// token ("" at the end of the input), `expected` the names of the tokens
// that could have stood there.
void explain_syntax_error(const std::string& got, const std::vector<std::string>& expected);

// The circuit being read starts (its header was read; returns the place of
// its first word) and ends.
SourcePos note_circuit_open();
void note_circuit_closed();
// Forgets the circuits of an earlier parse.
void reset_syntax_report();
