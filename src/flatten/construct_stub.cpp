// Placeholder until network construction lands.
#include "flatten/construct.h"
void nwfixwire(network*) {}
