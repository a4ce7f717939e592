#include "flatten/merge.h"

void replace_pin_net(gate* g, net* from, net* to)
{
    for (net*& pin : g->pins)
        if (pin == from) pin = to;
}
