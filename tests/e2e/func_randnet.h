// Seeded random networks of one-bit simple gates in the description
// language, for checking simulators against the reference evaluator.
#pragma once

#include <string>

// `gates` gates over `inputs` primary inputs; every signal is read: the
// last five gates and all otherwise unread signals are primary outputs.
std::string random_network(unsigned seed, int inputs, int gates);
