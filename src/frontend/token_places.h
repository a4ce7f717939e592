// Where the scanner's tokens lie in the description: the position of the
// last token (a syntax error's place), the first line of the statement
// being read, and the words that open it.
#pragma once

#include <string>
#include <string_view>

#include "diag/position.h"

// A token's place and text, read back from the description on request.
struct TokenPlace {
    SourcePos pos;     // of the token's first character that is not blank
    std::string text;  // the token as written, blanks trimmed
};

// Forgets every place: the next token is at line 1, column 1.
void reset_token_places();
// Called by the scanner for every token, before its action runs.
void note_token(std::string_view text);
// note_token for a token known to hold no blank, line end, comma or ';'.
void note_plain_token(std::size_t length, char first);
// note_token for a run of blanks (nothing else).
void note_blank_token(std::size_t length);

// The last token read.
const TokenPlace& last_token();
// The line the scanner has reached: 1 + the line ends read so far.
int current_line();
// The first line of the statement being read.
int statement_first_line();
// The first word of the statement after its leading blank (its type or
// keyword), and the word that stands at the very start of its line when
// the statement has no leading blank. Empty text when there is none.
const TokenPlace& statement_word();
const TokenPlace& line_start_word();

// Where `word` stands in the statement being read (its first line up to
// the last token; its last occurrence with `latest`); the statement's first
// word when it is not found.
SourcePos statement_place(std::string_view word, bool latest = false);
// The lines of the statement being read, the column left to be found when
// a message about a word of it is written.
SourcePos statement_lines();
