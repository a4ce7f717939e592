#include "parse_support.h"

#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "diag/source_text.h"
#include "frontend/construct.h"
#include "frontend/parse.h"
#include "frontend/token_places.h"
#include "model/dictionary.h"
#include "model/globals.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A private unnamed temporary file holding the text, read from the start.
File open_text(const std::string& text)
{
    File f(std::tmpfile(), &std::fclose);
    if (!f) throw std::runtime_error("tmpfile failed");
    std::fwrite(text.data(), 1, text.size(), f.get());
    std::rewind(f.get());
    return f;
}

bool is_word_token(int token) { return token >= CIRCUIT_TOKEN && token != BLANK_TOKEN && token != EOL_TOKEN &&
                                       token != COMMA_TOKEN && token != LPAREN_TOKEN && token != RPAREN_TOKEN &&
                                       token != EQUALS_TOKEN && token != COLON_TOKEN; }

}  // namespace

void reset_front_end(Program which)
{
    reset_globals();
    dict_clear();
    select_program(which);
}

ParseOutcome parse_text(const std::string& text, Program which)
{
    reset_front_end(which);
    File f = open_text(text);
    ParseOutcome out;
    testing::internal::CaptureStderr();
    out.result = parse(f.get(), 1);
    out.messages = testing::internal::GetCapturedStderr();
    out.cktbad = cktbad;
    return out;
}

ParseOutcome parse_and_fix_wires(const std::string& text, Program which)
{
    ParseOutcome out = parse_text(text, which);
    testing::internal::CaptureStderr();
    apply_wire_attributes_of_networks(nwhead);
    out.messages += testing::internal::GetCapturedStderr();
    out.cktbad = cktbad;
    return out;
}

std::string circuit(const std::string& name, const std::string& body)
{
    return " circuit " + name + "\n" + body + " endcircuit\n";
}

std::vector<ScannedToken> scan_text(const std::string& text, Program which)
{
    reset_front_end(which);
    File f = open_text(text);
    set_scanner_input(f.get());
    reset_token_places();
    std::vector<ScannedToken> tokens;
    for (int t = yylex(); t != 0; t = yylex())
        tokens.push_back({t, is_word_token(t) ? idval : "", current_line()});
    return tokens;
}

std::vector<TokenPlace> scan_places(const std::string& text)
{
    reset_front_end(Program::event);
    File f = open_text(text);
    set_scanner_input(f.get());
    reset_token_places();
    source_clear_text();
    std::vector<TokenPlace> places;
    while (yylex() != 0) places.push_back(last_token());
    return places;
}

std::vector<network*> networks()
{
    std::vector<network*> list;
    for (network* nw = nwhead; nw; nw = nw->next) list.push_back(nw);
    return list;
}

network* network_named(const std::string& name)
{
    for (network* nw : networks())
        if (name == nw->name()) return nw;
    return nullptr;
}

std::vector<std::string> net_names(const network* nw)
{
    std::vector<std::string> names;
    for (const net* n : nw->netlist) names.push_back(n->name());
    return names;
}

std::vector<std::string> gate_names(const network* nw)
{
    std::vector<std::string> names;
    for (const gate* g : nw->gatelist) names.push_back(g->name());
    return names;
}

std::vector<std::string> pin_gate_names(const net* n)
{
    std::vector<std::string> names;
    for (const gate* g : n->pins) names.push_back(g ? g->name() : "(null)");
    return names;
}
