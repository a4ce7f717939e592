// Releasing the records that flattening replaces. Nothing else releases
// records; every other record lives until the process exits.
#pragma once

#include "model/records.h"

// Releases every attribute of the list (names and values with them).
void release_attributes(attrhold* list);
// Unlinks the net's dictionary entry if it is still linked, releases the
// entry, the net's attributes and the record. The gates in its pins are
// left untouched.
void release_net(net* n);

// Destroys every record of every kind and empties the dictionary: what a
// process that compiles one description after another (a fuzz target) does
// between them. Every pointer to a record is invalid afterwards.
void release_all_records();
