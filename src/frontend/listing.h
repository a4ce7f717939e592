// Source listing: prints a network back in the description language, one
// statement per line, tab-separated fields, lists wrapped at column 80.
#pragma once

#include <cstdio>

#include "model/records.h"

// Lists one network; writes nothing when cktbad is set or nw is null.
void write_listing(network* nw, std::FILE* out);
// Lists one gate statement.
void list_gate(gate* g, std::FILE* out);

// Output primitives. They keep the column in `curlw` and the separator the
// next field needs in `nsep` (model/globals.h).
void list_label(const char* name, std::FILE* out);           // "name:" at a line start
void list_keyword(const char* keyword, std::FILE* out);      // tab and statement keyword
void list_field(const char* text, std::FILE* out);           // one list field
void list_attribute_name(const char* name, std::FILE* out);  // attribute name, then "="
void open_list(std::FILE* out);                              // opens a parenthesised list
void close_list(std::FILE* out);                             // closes it
void end_statement(std::FILE* out);                          // ends the statement
void list_number(int n, std::FILE* out);                     // digits of n > 0, else nothing
