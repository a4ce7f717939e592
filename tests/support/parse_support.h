// Helpers for tests of the front end: run the scanner or the whole parse
// over a text and look at what it built.
#pragma once

#include <string>
#include <vector>

#include "model/program.h"
#include "model/records.h"
#include "frontend/token_places.h"

struct ParseOutcome {
    int result = 0;        // the parser's result: 0 accepted, 1 abandoned
    int cktbad = 0;
    std::string messages;  // everything written to standard error
};

// Clears the globals and the dictionary and selects the program.
void reset_front_end(Program which = Program::event);

// Parses `text` from a fresh state (as the command driver does, flag 1).
ParseOutcome parse_text(const std::string& text, Program which = Program::event);

// parse_text, then the wire attributes of all networks (apply_wire_attributes_of_networks).
ParseOutcome parse_and_fix_wires(const std::string& text, Program which = Program::event);

// " circuit <name>\n" + body + " endcircuit\n".
std::string circuit(const std::string& name, const std::string& body);

struct ScannedToken {
    int token;
    std::string text;  // idval after the token (word tokens only; else "")
    int line;          // the scanner's line after the token
    bool operator==(const ScannedToken&) const = default;
};

// Every token up to the end of the input.
std::vector<ScannedToken> scan_text(const std::string& text, Program which = Program::event);
// The place and text of every token, as messages quote them.
std::vector<TokenPlace> scan_places(const std::string& text);

// Finished networks, in order.
std::vector<network*> networks();
network* network_named(const std::string& name);

std::vector<std::string> net_names(const network* nw);
std::vector<std::string> gate_names(const network* nw);
// Names of the gates in a net's pins (readers, then drivers).
std::vector<std::string> pin_gate_names(const net* n);
