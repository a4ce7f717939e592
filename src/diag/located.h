// Located messages in the form compilers and editors share:
//   FILE:LINE:COL: error: TEXT
//   LINE | the source line
//        | ^~~ under the offending word
// They go to standard error beside the program's own one-line messages,
// which stay as they are.
#pragma once

#include <string>
#include <string_view>

#include "diag/position.h"

enum class Severity { error, warning, note };

// The programs turn located messages on; library users (tests that call
// the phases directly) see only the one-line messages unless they do too.
void set_located_messages(bool on);
bool located_messages();

// Writes one located message about `word` at `pos` (the caret underlines
// the word). Nothing when located messages are off. A position that is not
// known gives a line without line and column.
void report_at(Severity severity, SourcePos pos, std::string_view word, const std::string& text);

// The same, as one string (what report_at writes).
std::string format_located(Severity severity, SourcePos pos, std::string_view word, const std::string& text);
