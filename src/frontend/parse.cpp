// Parse driver: prepares the dictionary and the scanner and runs the
// parser once over the whole input.
#include "frontend/parse.h"

#include "diag/source_text.h"
#include "frontend/syntax_report.h"
#include "frontend/token_places.h"
#include "model/dictionary.h"
#include "model/globals.h"

int yyparse();

int parse(std::FILE* stream, int flag)
{
    set_scanner_input(stream);
    dict_unlink_kind(DICT_GATE);
    dict_unlink_kind(DICT_NET);
    if (flag) dict_unlink_kind(DICT_NETWORK);
    cktbad = 0;
    reset_token_places();
    reset_syntax_report();
    source_clear_text();
    return yyparse();
}

void yyerror(const char* message)
{
    std::fprintf(stderr, "Error on line %d, %s\n", current_line(), message);
    cktbad = 1;
}
