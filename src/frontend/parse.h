// Parse driver and scanner interface.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Parses a whole description from the stream; 0 when accepted, 1 when the
// parse was abandoned. flag != 0 also clears the circuit names from the
// dictionary first.
int parse(std::FILE* stream, int flag);
// "Error on line %d, %s\n" on standard error; sets cktbad.
void yyerror(const char* message);

// Scanner.
int yylex();
void set_scanner_input(std::FILE* stream);
void set_scanner_output(std::FILE* stream);
// The programs read CR LF line ends as LF; by default a carriage return is
// an ordinary character.
void read_crlf_as_lf(bool on);
int keyword_token(std::string_view word);
// Every keyword, lower case (for suggestions).
std::vector<std::string> keyword_words();

// Token codes.
enum : int {
    CIRCUIT_TOKEN = 257,
    ENDCIRCUIT_TOKEN = 258,
    BLANK_TOKEN = 259,
    EOL_TOKEN = 260,
    INPUT_TOKEN = 261,
    OUTPUT_TOKEN = 262,
    ID_TOKEN = 263,
    WIRE_TOKEN = 264,
    FAULT_TOKEN = 265,
    COMMA_TOKEN = 266,
    LPAREN_TOKEN = 267,
    RPAREN_TOKEN = 268,
    IO_TOKEN = 269,
    CKTNAME_TOKEN = 270,
    EQUALS_TOKEN = 271,
    COLON_TOKEN = 272,
    ZERO_TOKEN = 273,
    ONE_TOKEN = 274,
    ROMWORD_TOKEN = 275,
    PLAWORD_TOKEN = 276,
};
