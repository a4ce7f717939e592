// Copies of attribute and fault lists, made when a circuit is replicated
// and when nets or networks are merged.
#pragma once

#include "model/records.h"

// Deep copy of an attribute list (names and value texts), order kept.
attrhold* copy_attributes(const attrhold* list);
// Deep copy of one attribute, unlinked.
attrhold* copy_attribute(const attrhold* a);
// Copy of a state-machine attribute list: names and value texts are
// copied, the resolved nets are shared as they are.
attrhold* copy_state_attributes(const attrhold* list);
attrhold* copy_state_attribute(const attrhold* a);
// A copy of list a followed by a copy of list b.
attrhold* join_attributes(const attrhold* a, const attrhold* b);
// Copy of a fault list; the gates are shared as they are.
fault* copy_faults(const fault* list);
