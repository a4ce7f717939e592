// The part of fusing two nets that does not depend on how the pins are
// stored while merging.
#pragma once

#include "model/records.h"

// Gives `caller` the port's flags other than PI, PO and PIO, moves the
// port's attributes after `tail` (the caller's last attribute, updated),
// redirects the port's gates to `caller` and clears the fields a merged net
// starts without.
void fuse_net(net* caller, net* port, attrhold*& tail);
// The last attribute of a list, or nullptr.
attrhold* last_attr(attrhold* list);
