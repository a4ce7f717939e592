// Seeded random networks of one-bit simple gates in the description
// language, for checking simulators against the reference evaluator.
#pragma once

#include <string>

// `gates` gates over `inputs` primary inputs; every signal is read: the
// last five gates and all otherwise unread signals are primary outputs.
std::string random_network(unsigned seed, int inputs, int gates);

// A sequential network: `flipflops` one-bit flip-flops of every type whose
// outputs may feed any gate and whose inputs may read any signal, so loops
// pass through them, flip-flops feed flip-flops and some flip-flop outputs
// are primary outputs directly. Clock pairs and RS inputs read signals that
// hold 0 or 1 (never a flip-flop's all-ones state), half the clock pairs
// being complementary. Some outputs are declared active low.
std::string random_sequential_network(unsigned seed, int inputs, int gates, int flipflops);
