#include "flatten_support.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "asmrom/asmaudit.h"
#include "check/audit.h"
#include "flatten/expand.h"
#include "flatten/refine.h"
#include "frontend/listing.h"
#include "model/conngbls.h"
#include "model/dictionary.h"
#include "support/parse_support.h"

Flattened flatten_text(const std::string& text, Program which)
{
    Flattened out;
    ParseOutcome parsed = parse_and_fix_wires(text, which);
    EXPECT_EQ(parsed.messages, "") << "fixture does not parse cleanly";
    testing::internal::CaptureStderr();
    network* asm_list = nullptr;
    network* rest = nullptr;
    network* memory_list = nullptr;
    asmaud1(nwhead, asm_list, rest);
    for (network* nw = asm_list; nw; nw = nw->next) asmaud2(nw);
    memaud(rest, memory_list, out.top);
    sgtype2(out.top);
    expand(out.top);
    out.messages = testing::internal::GetCapturedStderr();
    out.cktbad = cktbad;
    return out;
}

network* circuit_named(const std::string& name)
{
    dicte* e = dictget(name);
    return e && e->type == DICT_NETWORK ? e->as_network() : nullptr;
}

std::string listing(network* nw)
{
    std::FILE* f = std::tmpfile();
    prnetwk(nw, f);
    std::string text(static_cast<std::size_t>(std::ftell(f)), '\0');
    std::rewind(f);
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    return text;
}

std::string audit_messages(network* nw)
{
    testing::internal::CaptureStderr();
    audit(nw, 0);
    return testing::internal::GetCapturedStderr();
}
