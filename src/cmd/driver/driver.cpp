// Placeholder driver until it lands.
#include "cmd/driver/driver.h"
#include "frontend/parse.h"
#include "model/conngbls.h"
int run_driver(int, char**, Program which, const Backend&)
{
    select_program(which);
    parse(stdin, 1);
    return cktbad ? 100 : 0;
}
