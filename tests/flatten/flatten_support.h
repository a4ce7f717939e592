// Helpers for the flattening tests: run the phases from the parse to the
// expansion as the command driver does, and look at the result.
#pragma once

#include <string>

#include "model/program.h"
#include "model/records.h"

struct Flattened {
    network* top = nullptr;
    std::string messages;  // everything written to standard error
    int cktbad = 0;
};

// Parses `text`, fixes the wires, sorts the circuits by kind (checking
// every state machine), classifies the calls and expands the top network.
Flattened flatten_text(const std::string& text, Program which = Program::event);

// The circuit of that name (the audits relink the circuit list, so it is
// looked up in the dictionary).
network* circuit_named(const std::string& name);

// Checks that the network's records refer only to each other: every pin
// of every gate is a net of the network and is listed among that net's
// readers or drivers as often as the gate uses it, and the counts agree.
void expect_well_formed(const network* nw);

// The listing of a network, as the -t option writes it.
std::string listing(network* nw);

// Runs the audit of the top network; returns its messages.
std::string audit_messages(network* nw);
