// Helpers for code generator tests: the network builder, text capture,
// stable generated names and a fresh cktfunc run.
#pragma once

#include <string>

#include "support/capture.h"
#include "support/netbuild.h"

// Renumbers generated C names in order of first appearance, so texts can be
// compared whatever the counter stood at.
std::string renumber(const std::string& text);

// Resets the globals, selects cktfunc and the 32-bit-long target.
void fresh_run(bool ilp32 = true);
