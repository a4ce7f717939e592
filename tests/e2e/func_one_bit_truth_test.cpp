// A one-bit flip-flop output holds all ones when true. Where it drives a
// complementary clock or enable, or the data of an inverting tri-state
// buffer, the simulator must read it by truth: both true is a bad pair,
// true and false a good one, and the inverse of true is 0.
#include <ostream>

#include "ckt_sim.h"

namespace {

struct TruthCase {
    const char* what;
    const char* gate;     // the gate under test, fed by flip-flop output q
    const char* vectors;  // d k x f: q follows d one step later (k stays 1)
    const char* output;
    const char* messages;  // run-time messages on standard error
};

// Step 1: q false, f true. Step 2: q true, f true. Step 3: q true, f false.
const TruthCase truth_cases[] = {
    {"tgate enable pair both true", "g: tgate (x,q,f),o\n", "1 1 1 1\n1 1 1 1\n1 1 0 0\n", "0\n1\n0\n",
     "GATE:g has bad enables\n"},
    {"tbufi enable pair both true", "g: tbufi (x,q,f),o\n", "1 1 1 1\n1 1 1 1\n1 1 0 0\n", "0\n0\n1\n",
     "GATE:g has bad enables\n"},
    {"dff1 clock pair both true", "g: dff1 (x,q,f),o\n", "1 1 1 1\n1 1 1 1\n1 1 0 0\n", "0\n0\n1\n",
     "FF:g has bad clocks\n"},
    {"jkff1 clock pair both true", "g: jkff1 (x,d,q,f),o\n", "1 1 1 1\n1 1 1 1\n1 1 0 0\n", "0\n0\n1\n",
     "FF:g has bad clocks\n"},
    {"tff1 clock pair both true", "g: tff1 (x,q,f),o\n", "1 1 1 1\n1 1 1 1\n1 1 0 0\n", "0\n0\n1\n",
     "FF:g has bad clocks\n"},
    // Enabled throughout: the output is the inverse of q's truth.
    {"tbufi data from a flip-flop", "g: tbufi (q,x,f),o\n", "1 1 1 0\n1 1 1 0\n0 1 1 0\n", "1\n0\n0\n", ""},
};

void PrintTo(const TruthCase& c, std::ostream* os) { *os << c.what; }

class OneBitTruth : public FuncE2E, public testing::WithParamInterface<TruthCase> {};

TEST_P(OneBitTruth, FlipFlopOutputReadsAsTrue)
{
    const TruthCase& c = GetParam();
    const std::string description =
        std::string("t: circuit\n inputs d, k, x, f\n outputs o\n dff (d,k),q\n") + c.gate + " endcircuit\n";
    RunResult r = simulate(description, c.vectors);
    EXPECT_EQ(r.out, c.output) << c.what;
    EXPECT_EQ(r.err, c.messages) << c.what;
}

INSTANTIATE_TEST_SUITE_P(ClocksAndEnables, OneBitTruth, testing::ValuesIn(truth_cases));

}  // namespace
