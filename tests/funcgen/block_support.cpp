/*
 * Turns a block description into a single gate in a new network, runs the generator on it and
 * compares the result with a table row. Each block starts from fresh_run, so an earlier row's
 * cktbad does not carry over. Declarations and outputs from state are written before the gate code
 * that updates that state, and the joined text is renumbered before it is compared.
 */
#include "block_support.h"

#include <gtest/gtest.h>

#include "funcgen/blocks.h"
#include "funcgen/gate_code.h"
#include "genrun.h"
#include "model/globals.h"
#include "model/program.h"

std::vector<BlockPin> bits(const std::string& prefix, int count)
{
    std::vector<BlockPin> pins;
    for (int k = 0; k < count; ++k) pins.push_back({prefix + std::to_string(k), 1});
    return pins;
}

BlockText generate_block(const Block& block, bool host)
{
    fresh_run(!host);
    NetBuild b;
    std::vector<net*> ins, outs;
    for (const BlockPin& p : block.in) ins.push_back(b.wire(p.name, p.width, p.low ? unsigned(ACTIVE_LOW) : 0u));
    for (const BlockPin& p : block.out) outs.push_back(b.wire(p.name, p.width, p.low ? unsigned(ACTIVE_LOW) : 0u));
    gate* g = b.add(block.type, ins, outs, "g");
    for (const auto& [name, values] : block.attributes) b.attribute(g, name, values);
    // With an empty prefix the C name equals the source name, which lets expected texts say q or d
    // directly.
    for (net* n : g->pins) n->cname = block.cname_prefix + n->name();

    testing::internal::CaptureStderr();
    std::string code = capture([&](std::FILE* f) {
        const int t = block.type;
        // Phase 1 writes the state's declaration and phase 2 the outputs read from it; the update
        // follows from write_gate_code.
        if (t == gt::REGISTER) funcgen::register_code(g, 0, f, 1), funcgen::register_code(g, 0, f, 2);
        if (t == gt::COUNTER) funcgen::counter_code(g, 0, f, 1), funcgen::counter_code(g, 0, f, 2);
        if (t == codes().ram) funcgen::ram_code(g, 0, f, 1);
        funcgen::write_gate_code(g, f);
    });
    std::string err = testing::internal::GetCapturedStderr();
    return {renumber(code), err, cktbad};
}

void expect_block(const BlockCase& c)
{
    BlockText got = generate_block(c.block);
    EXPECT_EQ(got.code, c.code) << c.what;
    EXPECT_EQ(got.err, c.err) << c.what;
    // Ties the flag to the messages, so a mere warning needs a test of its own.
    EXPECT_EQ(got.bad, c.err.empty() ? 0 : 1) << c.what;
}
