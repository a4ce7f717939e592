// Located messages about records of the model: a gate or a net named as
// the user wrote it (a generated gate by its type word, a net copied from
// a called circuit by its own name there), at the statement that wrote it.
#pragma once

#include <string>
#include <vector>

#include "diag/located.h"
#include "model/records.h"

// "'and' gate" for an unnamed gate, "gate 'g1'" for a labelled one; a
// gate copied from a called circuit adds the call path: "gate 'g1' (h1.g1)".
std::string gate_words(const gate* g);
// "net 's'", or "net 's' (h1.s)" for a net copied from a called circuit.
std::string net_words(const net* n);
// The name as written in its own circuit: the part after the last '.' of
// a composed name.
std::string written_name(const char* name);

void report_gate(Severity severity, const gate* g, const std::string& text);
void report_net(Severity severity, const net* n, const std::string& text);
