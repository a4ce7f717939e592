// Parse driver: prepares the dictionary and the scanner and runs the
// parser once over the whole input.
#include "frontend/parse.h"

#include "model/conngbls.h"
#include "model/dictionary.h"

int yyparse();

int parse(std::FILE* stream, int flag)
{
    setin(stream);
    dicttrm(DICT_GATE);
    dicttrm(DICT_NET);
    if (flag) dicttrm(DICT_NETWORK);
    cktbad = 0;
    yylineno = 1;
    return yyparse();
}

void yyerror(const char* message)
{
    std::fprintf(stderr, "Error on line %d, %s\n", yylineno, message);
    cktbad = 1;
}
