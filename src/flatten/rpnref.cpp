#include "flatten/merge.h"

void rpnref(gate* g, net* from, net* to)
{
    for (net*& pin : g->pins)
        if (pin == from) pin = to;
}
