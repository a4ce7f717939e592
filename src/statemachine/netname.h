// The name of a network in audit messages.
#pragma once

#include "model/records.h"

// The dictionary name, or "**noname**" for a network without one.
inline const char* audit_name(const network* nw) { return nw->id ? nw->id->name.c_str() : "**noname**"; }
