// Copies of attribute and fault lists, made when a circuit is replicated
// and when nets or networks are merged.
#pragma once

#include "model/records.h"

// Deep copy of an attribute list (names and value texts), order kept.
attrhold* copyattrl(const attrhold* list);
// Deep copy of one attribute, unlinked.
attrhold* copyattr(const attrhold* a);
// Copy of a state-machine attribute list: names and value texts are
// copied, the resolved nets are shared as they are.
attrhold* casmat(const attrhold* list);
attrhold* casmat2(const attrhold* a);
// A copy of list a followed by a copy of list b.
attrhold* cmbattr(const attrhold* a, const attrhold* b);
// Copy of a fault list; the gates are shared as they are.
fault* faultcpy(const fault* list);
