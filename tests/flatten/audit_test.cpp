// The audit of the flattened network: every rule with its message, the
// order of the messages, and circuits audited through calls left in place.
#include <gtest/gtest.h>

#include "check/audit.h"
#include "flatten_support.h"
#include "model/program.h"
#include "support/parse_support.h"

namespace {

// A row of the rule table. The body becomes the circuit top, and the messages are compared as one
// string, so wording, order and line ends all count; an empty string demands silence.
struct AuditCase {
    const char* name;
    std::string body;  // of the top circuit
    std::string messages;
};

class AuditRule : public testing::TestWithParam<AuditCase> {};

TEST_P(AuditRule, ReportsExactlyItsMessages)
{
    Flattened f = flatten_text(circuit("top", GetParam().body));
    // Expansion also writes to standard error. It has to be silent first, so that what is compared
    // next comes from the audit alone.
    ASSERT_EQ(f.messages, "");
    EXPECT_EQ(audit_messages(f.top), GetParam().messages);
}

// Most rows set silent neighbours beside the reported ones. In "outputs", k has no driver but is
// tied to one and passes, while z is reported in spite of its no_connect. In "flipflops", g1 and
// g5 draw no message, but g3, with 5 inputs where 6 are wanted, does. In "logic_gates", g1 has 1
// input and 2 outputs and is reported twice, inputs first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuditRule,
    testing::Values(
        AuditCase{"clean", " inputs a, b\n outputs y\n and (a,b), y\n", ""},
        // internal nets in dictionary order: a, b, y
        AuditCase{"no_ports_and_signals", "g: and (a,b), y\n",
                  "NW top has no inputs\nNW top has no outputs\n"
                  "NW top signal a is not generated\nNW top signal b is not generated\n"
                  "NW top signal y is not used\n"},
        AuditCase{"inputs", " inputs a, b, c\n outputs y\n wire c, type=no_connect\n buf a, y\n not y, b\n",
                  "NW top input b is not used\nNW top input b used as output\n"},
        AuditCase{"outputs", " inputs a\n outputs y, k, z\n one k\n wire z, type=no_connect\n buf a, y\n",
                  "NW top output z is not generated\n"},
        AuditCase{"ioputs", " inputs a\n outputs y\n io p, q\n buf a, y\n buf a, q\n buf q, y\n",
                  "NW top io p is not generated\nNW top io p is not used\n"},
        AuditCase{"signals", " inputs a\n outputs y\n one k, u\n buf a, y\n buf k, y\n wire w, type=no_connect\n",
                  "NW top signal u is not used\n"},
        AuditCase{"logic_gates", " inputs a, b, c\n outputs y, z\ng1: and a, (y,z)\ng2: xor (a,b,c), y\n",
                  "NW top GT g1 should have 2 or more inputs\nNW top GT g1 should have 1 output\n"},
        AuditCase{"single_and_triple",
                  " inputs a, b\n outputs y\ng1: not (a,b), y\ng2: buff a, (y,y)\ng3: tgate (a,b), y\n"
                  "g4: tbufi (a,b,a), y\n",
                  "NW top GT g1 should have 1 input\nNW top GT g2 should have 1 output\n"
                  "NW top GT g3 should have 3 inputs\n"},
        AuditCase{"flipflops",
                  " inputs a, b\n outputs y, z\ng1: tbuf (a,b), (y,z)\ng2: dff (a,b,a), y\n"
                  "g3: jkff4 (a,b,a,b,a), y\ng4: tff1 (a,b,a), (y,z,y)\ng5: dff4 (a,b,a,b,a), y\n",
                  "NW top FF g2 should have 2 inputs\nNW top FF g3 should have 6 inputs\n"
                  "NW top FF g4 should have 1 or 2 outputs\n"},
        AuditCase{"blocks_are_not_counted", " inputs a\n outputs y\n counter a, (y,y,y)\n mux (a,a), y\n expand a, y\n",
                  ""},
        AuditCase{"undefined_calls_pass", " inputs a\n outputs y\ng1: nowhere a, y\n", ""}),
    [](const testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

// Shapes that no statement produces.
TEST(Audit, UnknownTypesAndCallsWithoutPins)
{
    Flattened f = flatten_text(circuit("top", " inputs a\n outputs y\ng1: buf a, y\ng2: buf a, y\nc: nowhere a, y\n"));
    // The types are changed only after the expansion, so just the audit meets them. Both gates
    // keep their pins, which is why no net is reported as unused or not generated.
    f.top->gatelist[0]->type = 14;
    f.top->gatelist[1]->type = codes().rom_network;
    gate* call = f.top->gatelist[2];
    // Counts and pins are emptied together so that they still agree. Nets a and y are left alone
    // and go on listing the call, so only the call itself is reported.
    call->input_count = call->output_count = 0;
    call->pins.clear();
    EXPECT_EQ(audit_messages(f.top),
              "NW top GT g1 Unknown Gate type 14 \nNW top GT g2 Unknown Gate type 55 \n"
              "NW top GT c should have at least 1 input\nNW top GT c should have at least 1 output\n");
}

TEST(Audit, CallsLeftInPlaceAuditTheirCircuitOnceBetweenTheCallersGates)
{
    // c1 passes 3 inputs to a circuit with 1, so the mismatch is reported and the messages of sub
    // follow at once. Then comes gate g, and c2 brings only its own mismatch because sub has been
    // audited by then. The circuit table has nothing to report beyond the 2 outputs of c3 against
    // its 1.
    Flattened f = flatten_text(
        circuit("top", " inputs a, b\n outputs y, z\nc1: sub (a,b,a), y\ng: and a, z\nc2: sub (a,b,b), z\n"
                       "c3: table a, (y,z)\n") +
        circuit("sub", " inputs p\n outputs r\n io s\nn: not p, r\n buf p, s\n") +
        circuit("table", " inputs adr\n outputs d\n romword 1\n"));
    EXPECT_EQ(f.cktbad, 1);  // the calls did not fit and stayed
    EXPECT_EQ(audit_messages(f.top),
              "NW top calls NW sub but input counts don't match\n"
              "NW sub should not have ioputs\n"
              "NW sub io s is not used\n"
              "NW top GT g should have 2 or more inputs\n"
              "NW top calls NW sub but input counts don't match\n"
              "NW top calls NW table but output counts don't match\n");
    EXPECT_EQ(audit_messages(f.top), "");  // each network is audited once per run
}

TEST(Audit, UndefinedCallsAreReportedOnlyOnRequest)
{
    Flattened f = flatten_text(circuit("top", " inputs a\n outputs y\ng: nowhere a, y\n"));
    testing::internal::CaptureStderr();
    // The 1 asks for calls of undefined circuits to be reported. audit_messages passes 0, which
    // keeps quiet about them, so this test calls the audit directly and captures the output
    // itself.
    audit(f.top, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "NW top contains ref to NW nowhere which is undefined\n");
}

}  // namespace
