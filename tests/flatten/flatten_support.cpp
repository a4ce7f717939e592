/*
 * Runs a source text through parsing, selection of the top network, classification of calls and
 * expansion, and gives the tests the resulting network with what was written on the way. The
 * phases work on global state such as nwhead and cktbad, so their order is fixed and a result
 * describes the latest run. The other helpers look up, check, list or audit what that run left
 * behind.
 */
#include "flatten_support.h"

#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "check/audit.h"
#include "flatten/classify_calls.h"
#include "flatten/expand.h"
#include "frontend/listing.h"
#include "model/dictionary.h"
#include "model/globals.h"
#include "statemachine/audits.h"
#include "support/capture.h"
#include "support/parse_support.h"

Flattened flatten_text(const std::string& text, Program which)
{
    Flattened out;
    ParseOutcome parsed = parse_and_fix_wires(text, which);
    EXPECT_EQ(parsed.messages, "") << "fixture does not parse cleanly";
    // Capturing starts after the parse, whose messages are returned separately. The top may be
    // null from here on, as when the text holds just a ROM, and is passed on as it is.
    testing::internal::CaptureStderr();
    out.top = select_top_network(nwhead);
    classify_calls(out.top);
    expand(out.top);
    out.messages = testing::internal::GetCapturedStderr();
    out.cktbad = cktbad;
    return out;
}

network* circuit_named(const std::string& name)
{
    dicte* e = dict_find(name);
    return e && e->type == DICT_NETWORK ? e->as_network() : nullptr;
}

void expect_well_formed(const network* nw)
{
    EXPECT_EQ(nw->gate_count, static_cast<int>(nw->gatelist.size()));
    EXPECT_EQ(nw->net_count, static_cast<int>(nw->netlist.size()));
    const std::set<const gate*> gates(nw->gatelist.begin(), nw->gatelist.end());
    const std::set<const net*> nets(nw->netlist.begin(), nw->netlist.end());
    EXPECT_EQ(gates.size(), nw->gatelist.size()) << "a gate listed twice";
    EXPECT_EQ(nets.size(), nw->netlist.size()) << "a net listed twice";
    // (gate, net, is-output) -> uses seen from the gates minus uses seen from the nets
    std::map<std::tuple<const gate*, const net*, bool>, int> uses;
    // Gates add and nets subtract, so each sum has to end at 0. For a gate reading net a on two
    // pins, the gate adds 2 and a must list it twice among its readers.
    for (const gate* g : nw->gatelist) {
        EXPECT_EQ(g->input_count + g->output_count, static_cast<int>(g->pins.size())) << g->name();
        for (int k = 0; k < static_cast<int>(g->pins.size()); ++k) {
            EXPECT_TRUE(nets.count(g->pins[k])) << g->name() << " pin " << k;
            ++uses[{g, g->pins[k], k >= g->input_count}];
        }
    }
    for (const net* n : nw->netlist) {
        EXPECT_EQ(n->input_count + n->output_count, static_cast<int>(n->pins.size())) << n->name();
        for (int k = 0; k < static_cast<int>(n->pins.size()); ++k) {
            EXPECT_TRUE(gates.count(n->pins[k])) << n->name() << " pin " << k;
            --uses[{n->pins[k], n, k >= n->input_count}];
        }
        EXPECT_EQ(n->id ? n->id->value : nullptr, n) << n->name();
    }
    for (const auto& [use, count] : uses) EXPECT_EQ(count, 0) << std::get<0>(use)->name() << " on " << std::get<1>(use)->name();
}

std::string listing(network* nw)
{
    return capture([nw](std::FILE* f) { write_listing(nw, f); });
}

std::string audit_messages(network* nw)
{
    testing::internal::CaptureStderr();
    audit(nw, 0);
    return testing::internal::GetCapturedStderr();
}
