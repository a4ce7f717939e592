#include "func_randnet.h"

#include <random>
#include <sstream>

namespace {

enum Kind { AND, OR, NAND, NOR, XOR, XNOR, NOT, BUFF, KINDS };
const char* const kind_words[] = {"and", "or", "nand", "nor", "xor", "xnor", "not", "buff"};

struct Gate {
    Kind kind;
    std::vector<int> in;  // signal numbers: inputs first, then gate outputs
};

int evaluate(const Gate& g, const std::vector<int>& value)
{
    int r = value[g.in[0]];
    for (std::size_t k = 1; k < g.in.size(); ++k) {
        int b = value[g.in[k]];
        r = g.kind == AND || g.kind == NAND ? r & b : g.kind == OR || g.kind == NOR ? r | b : r ^ b;
    }
    bool inverted = g.kind == NAND || g.kind == NOR || g.kind == XNOR || g.kind == NOT;
    return inverted ? !r : r;
}

std::string signal(int s) { return "s" + std::to_string(s); }

}  // namespace

RandomNetwork random_network(unsigned seed, int inputs, int gates)
{
    std::mt19937 rng(seed);
    std::vector<Gate> net(gates);
    std::vector<int> read(inputs + gates);
    for (int g = 0; g < gates; ++g) {
        Gate& x = net[g];
        x.kind = static_cast<Kind>(rng() % KINDS);
        int fanin = x.kind == NOT || x.kind == BUFF ? 1 : 2 + rng() % 3;
        for (int k = 0; k < fanin; ++k) {
            x.in.push_back(rng() % (inputs + g));
            read[x.in.back()] = 1;
        }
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
    text << "\n";
    for (int g = 0; g < gates; ++g) {
        const Gate& x = net[g];
        text << " " << kind_words[x.kind] << " " << (x.in.size() > 1 ? "(" : "");
        for (std::size_t k = 0; k < x.in.size(); ++k) text << (k ? "," : "") << signal(x.in[k]);
        text << (x.in.size() > 1 ? ")" : "") << "," << signal(inputs + g) << "\n";
    }
    text << " endcircuit\n";

    RandomNetwork result;
    result.description = text.str();
    int count = inputs <= 8 ? 1 << inputs : 256;
    for (int v = 0; v < count; ++v) {
        std::vector<int> value(inputs + gates);
        for (int i = 0; i < inputs; ++i) {
            value[i] = inputs <= 8 ? v >> i & 1 : static_cast<int>(rng() & 1);
            result.vectors += std::to_string(value[i]) + (i + 1 < inputs ? " " : "\n");
        }
        for (int g = 0; g < gates; ++g) value[inputs + g] = evaluate(net[g], value);
        for (std::size_t i = 0; i < outputs.size(); ++i)
            result.expected += (i ? "," : "") + std::to_string(value[outputs[i]]);
        result.expected += "\n";
    }
    return result;
}
