// Seeded random networks of one-bit simple gates, written in the
// description language, with a direct evaluation to check simulators.
#pragma once

#include <string>
#include <vector>

struct RandomNetwork {
    std::string description;
    // One input line per vector and the output lines the circuit must give.
    std::string vectors;
    std::string expected;
};

// `gates` gates over `inputs` primary inputs; every signal is read, the
// last five gates and all otherwise unread signals are primary outputs.
// All 2^inputs vectors are listed when `inputs` <= 8, else 256 seeded ones.
RandomNetwork random_network(unsigned seed, int inputs, int gates);
