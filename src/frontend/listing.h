// Source listing: prints a network back in the description language, one
// statement per line, tab-separated fields, lists wrapped at column 80.
#pragma once

#include <cstdio>

#include "model/records.h"

// Lists one network; writes nothing when cktbad is set or nw is null.
void prnetwk(network* nw, std::FILE* out);
// Lists one gate statement.
void prgate(gate* g, std::FILE* out);

// Output primitives. They keep the column in `curlw` and the separator the
// next field needs in `nsep` (model/conngbls.h).
void prnm(const char* name, std::FILE* out);     // "name:" at a line start
void proc(const char* keyword, std::FILE* out);  // tab and statement keyword
void prop(const char* text, std::FILE* out);     // one list field
void pran(const char* name, std::FILE* out);     // attribute name, then "="
void prbl(std::FILE* out);                       // opens a parenthesised list
void prel(std::FILE* out);                       // closes it
void preos(std::FILE* out);                      // ends the statement
void prnum(int n, std::FILE* out);               // digits of n > 0, else nothing
