/*
 * Writes circuit descriptions as text from a seeded generator, so the same arguments give the same
 * network. Signals are plain numbers printed as s0, s1 and so on, with the primary inputs first.
 * Both generators build the gate statements in a separate body while marking which signals are
 * read, because the outputs line stands earlier in the text but depends on those marks. Gates read
 * only lower-numbered signals, so a loop can arise only through a flip-flop.
 */
#include "func_randnet.h"

#include <random>
#include <sstream>
#include <vector>

namespace {
std::string signal(int s) { return "s" + std::to_string(s); }
}  // namespace

std::string random_network(unsigned seed, int inputs, int gates)
{
    // The order matters: kinds 6 and 7, not and buff, take one input, and the others get two to
    // four.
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
    // The last five gates are already outputs, so the scan stops short of them: with 4 inputs and
    // 10 gates, s13 down to s9 are listed first and s0 to s8 are then checked.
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

namespace {
// Input roles of each flip-flop type, in pin order: d data (j, t, or the
// set of an RS flip-flop), k the second data input, c clock, n
// complementary clock, s set, r clear (the reset of an RS flip-flop).
struct FlipflopKind {
    const char* type;
    const char* roles;
};

// In each role string that has an n, it comes directly after c; the inverter made for a
// complementary clock relies on this to find its clock.
const FlipflopKind flipflop_kinds[] = {
    {"dff", "dc"},       {"dff1", "dcn"},   {"dff2", "dcns"},  {"dff3", "dcnr"},  {"dff4", "dcnsr"},  {"rsff", "dr"},
    {"jkff", "dkc"},     {"jkff1", "dkcn"}, {"jkff2", "dkcns"}, {"jkff3", "dkcnr"}, {"jkff4", "dkcnsr"},
    {"tff", "dc"},       {"tff1", "dcn"},   {"tff2", "dcns"},  {"tff3", "dcnr"},  {"tff4", "dcnsr"},
};
}  // namespace

std::string random_sequential_network(unsigned seed, int inputs, int gates, int flipflops)
{
    static const char* const kinds[] = {"and", "or", "nand", "nor", "xor", "xnor", "not", "buff"};
    std::mt19937 rng(seed);
    // Signals: primary inputs, each flip-flop's output and complement
    // (present or not), the gates' outputs, then inverters of clocks.
    const int first_ff = inputs, first_gate = inputs + 2 * flipflops, total = first_gate + gates;
    // Indexed by signal number. With 4 inputs and 3 flip-flops, flip-flop 1 owns s6 and s7, and
    // the gates start at s10. A clean signal is one taken to hold only 0 or 1.
    std::vector<int> exists(total, 1), clean(total, 1), read(total);
    std::vector<const FlipflopKind*> kind(flipflops);
    for (int f = 0; f < flipflops; ++f) {
        kind[f] = &flipflop_kinds[rng() % std::size(flipflop_kinds)];
        clean[first_ff + 2 * f] = 0;  // a true output holds all ones
        exists[first_ff + 2 * f + 1] = rng() % 2;
    }
    // An absent complement keeps its number, so a draw that hits one is repeated. Primary inputs
    // exist from the start, so the loop can end as long as there is at least one.
    auto any_below = [&](int end) {
        int s;
        do s = rng() % end;
        while (!exists[s]);
        return s;
    };
    std::ostringstream body;
    for (int g = 0; g < gates; ++g) {
        int type = rng() % 8;
        int fanin = type >= 6 ? 1 : 2 + rng() % 3;
        int out = first_gate + g;
        body << " " << kinds[type] << " " << (fanin > 1 ? "(" : "");
        for (int k = 0; k < fanin; ++k) {
            int in = k == 0 && g < inputs ? g : any_below(out);  // every input is read
            read[in] = 1;
            // These three kinds, and, or and buff, can pass all ones on, so one unclean input
            // makes their output unclean. Inputs have lower numbers than the gate, so their marks
            // are already final.
            if (!clean[in] && (type <= 1 || type == 7)) clean[out] = 0;
            body << (k ? "," : "") << signal(in);
        }
        body << (fanin > 1 ? ")" : "") << "," << signal(out) << "\n";
    }
    std::vector<int> clean_signals;
    for (int s = 0; s < total; ++s)
        if (clean[s] && exists[s]) clean_signals.push_back(s);
    auto any_clean = [&] { return clean_signals[rng() % clean_signals.size()]; };
    // Numbers from total up name the clock inverters. They have no slot in read, hence the range
    // test before a pin is marked there.
    int next_signal = total;
    for (int f = 0; f < flipflops; ++f) {
        bool rs = std::string(kind[f]->type) == "rsff";
        std::vector<int> pins;
        std::string inverter;
        for (const char* role = kind[f]->roles; *role; ++role) {
            int in;
            if (*role == 'c' || rs)
                in = any_clean();
            else if (*role == 'n' && rng() % 2) {
                in = next_signal++;
                inverter = " not " + signal(pins.back()) + "," + signal(in) + "\n";
            } else if (*role == 'n')
                in = any_clean();
            else
                in = any_below(total);
            if (in < total) read[in] = 1;
            pins.push_back(in);
        }
        body << inverter << " " << kind[f]->type << " (";
        for (std::size_t k = 0; k < pins.size(); ++k) body << (k ? "," : "") << signal(pins[k]);
        int q = first_ff + 2 * f;
        if (exists[q + 1])
            body << "),(" << signal(q) << "," << signal(q + 1) << ")\n";
        else
            body << ")," << signal(q) << "\n";
    }
    // Outputs: the last gates, every third flip-flop directly, and every
    // signal but the inputs that nothing reads.
    std::vector<int> outputs;
    for (int i = 0; i < 5 && i < gates; ++i) outputs.push_back(total - 1 - i);
    // A flip-flop takes two numbers, so a multiple of 6 picks the true output of flip-flops 0, 3,
    // 6 and so on, even when something reads it.
    for (int s = first_ff; s < total - 5; ++s)
        if (exists[s] && (!read[s] || (s >= first_ff && s < first_gate && (s - first_ff) % 6 == 0)))
            outputs.push_back(s);

    std::ostringstream text;
    text << "seq" << seed << ": circuit\n inputs ";
    for (int i = 0; i < inputs; ++i) text << (i ? ", " : "") << signal(i);
    text << "\n outputs ";
    for (std::size_t i = 0; i < outputs.size(); ++i) text << (i ? ", " : "") << signal(outputs[i]);
    text << "\n";
    for (std::size_t i = 0; i < outputs.size(); i += 4) text << " wire " << signal(outputs[i]) << ", type=active_low\n";
    text << body.str() << " endcircuit\n";
    return text.str();
}
