#include "func_randnet.h"

#include <random>
#include <sstream>
#include <vector>

namespace {
std::string signal(int s) { return "s" + std::to_string(s); }
}  // namespace

std::string random_network(unsigned seed, int inputs, int gates)
{
    static const char* const kinds[] = {"and", "or", "nand", "nor", "xor", "xnor", "not", "buff"};
    std::mt19937 rng(seed);
    std::vector<int> read(inputs + gates);
    std::ostringstream body;
    for (int g = 0; g < gates; ++g) {
        int kind = rng() % 8;
        int fanin = kind >= 6 ? 1 : 2 + rng() % 3;
        body << " " << kinds[kind] << " " << (fanin > 1 ? "(" : "");
        for (int k = 0; k < fanin; ++k) {
            int in = rng() % (inputs + g);
            read[in] = 1;
            body << (k ? "," : "") << signal(in);
        }
        body << (fanin > 1 ? ")" : "") << "," << signal(inputs + g) << "\n";
    }
    std::vector<int> outputs;
    for (int i = 0; i < 5 && i < gates; ++i) outputs.push_back(inputs + gates - 1 - i);
    for (int s = 0; s < inputs + gates - 5; ++s)
        if (!read[s]) outputs.push_back(s);

    std::ostringstream text;
    text << "rnd" << seed << ": circuit\n inputs ";
    for (int i = 0; i < inputs; ++i) text << (i ? ", " : "") << signal(i);
    text << "\n outputs ";
    for (std::size_t i = 0; i < outputs.size(); ++i) text << (i ? ", " : "") << signal(outputs[i]);
    text << "\n" << body.str() << " endcircuit\n";
    return text.str();
}
