// A loop of gates that no order can evaluate, reported by the gates'
// written names.
#pragma once

#include <functional>

#include "model/records.h"

// Among the gates of `nw` for which `pending` holds (the ones a scheduler
// could not place), finds a loop and reports it as one located error at
// its first gate and a note at each other gate on it. Without a loop, the
// first pending gate is reported as one whose inputs are never computed.
void report_gate_loop(const network* nw, const std::function<bool(const gate*)>& pending);
