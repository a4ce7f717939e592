// What differs between cktfunc and cktevent, held in one place: the gate
// type codes from 47 up, the option letters, the scanner's token limit and
// the C compiler command. Each program selects its traits at start.
#pragma once

#include <cstddef>

enum class Program { func, event };

// Codes shared by both programs.
namespace gt {
constexpr int CALL = 0, AND = 1, OR = 2, NOT = 3, NAND = 4, NOR = 5, XOR = 6, XNOR = 7,
              AOI = 8, OAI = 9, BUFF = 10, BUF = 11, BUFI = 12, TGATE = 13, TBUF = 15,
              TBUFI = 16, UNDEFINED_CALL = 18, DFF = 19, DFF1 = 20, DFF2 = 21, DFF3 = 22,
              DFF4 = 23, RSFF = 24, JKFF = 25, JKFF1 = 26, JKFF2 = 27, JKFF3 = 28,
              JKFF4 = 29, TFF = 30, TFF1 = 31, TFF2 = 32, TFF3 = 33, TFF4 = 34, MUX = 36,
              DEMUX = 37, DECODER = 38, ENCODER = 39, ALU = 40, ADDER = 41,
              COMPARATOR = 42, MULTIPLIER = 43, DIVIDER = 44, REGISTER = 45, COUNTER = 46;
}  // namespace gt

// Codes that differ: cktfunc has the shifter at 47 and every later code
// one higher than cktevent.
struct TypeCodes {
    int shifter;         // 0: no shifter block in this program
    int asm_network;     // kind of a state-machine network (and calltype of a call)
    int asm_state;
    int asm_test;
    int asm_cond;
    int expand;
    int distribute;
    int collect;
    int ram;
    int rom_network;
    int pla_network;
    int mem_unassigned;  // memory code that no statement produces
    int romword;
    int plaword;
    int fb_last;         // last functional-block code (blocks are 36..fb_last)
};

struct ProgramTraits {
    Program which;
    const char* name;
    TypeCodes codes;
    std::size_t token_limit;  // longest token the scanner accepts
    bool event_options;       // accepts -c and -q
};

const ProgramTraits& program();
const TypeCodes& codes();
void select_program(Program which);

// Groups that phases test as ranges.
inline bool is_simple_gate(int t) { return t == gt::AND || t == gt::OR || (t >= gt::NAND && t <= gt::OAI); }
inline bool is_flipflop(int t) { return t >= gt::DFF && t <= gt::TFF4; }
inline bool is_block(int t) { return t >= gt::MUX && t <= codes().fb_last; }
inline bool is_asm_code(int t) { return t >= codes().asm_network && t <= codes().asm_cond; }
inline bool is_memory_code(int t) { return t >= codes().ram && t <= codes().plaword; }
inline bool is_word_gate(int t) { return t == codes().romword || t == codes().plaword; }
