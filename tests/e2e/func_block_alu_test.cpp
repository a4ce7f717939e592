// An ALU simulator over its whole function table, with status outputs of
// both polarities, checked against the functions computed here.
#include <random>

#include "ckt_sim.h"

namespace {

// Models the ALU in plain arithmetic and compares it with the simulator. The first test feeds each
// step's result back into the model, because an undefined select code must keep the previous
// result and carry. The second test covers operands, controls and results given as lists of single
// bits, and needs no model state.
struct Step {
    unsigned z, carry;
    bool defined;
};

Step alu(unsigned code, unsigned a, unsigned b, Step before)
{
    // The sum is masked to eight bits, so a carry shows as a result smaller than a: 0xff + 0x01
    // gives 0x00, and 0xff > 0x00 sets it. For the two subtractions the carry is the borrow, set
    // when the number taken away is larger.
    switch (code) {
    case 0: return {(a + b) & 0xff, a > ((a + b) & 0xff), true};
    case 1: return {(a - b) & 0xff, b > a, true};
    case 2: return {a & b, 0, true};
    case 3: return {a | b, 0, true};
    case 4: return {a ^ b, 0, true};
    case 5: return {~a & 0xff, 0, true};
    case 6: return {(b - a) & 0xff, a > b, true};
    }
    // Code 7 has no function in the description: the old values stay and the cleared flag tells
    // the caller to expect a message.
    return {before.z, before.carry, false};
}

TEST_F(FuncE2E, AluFunctionTableAndStatus)
{
    const char* description =
        "alu: circuit\n inputs a, b, c\n outputs z, co, zf.l, ao\n"
        " wire a, width=8\n wire b, width=8\n wire c, width=3\n wire z, width=8\n"
        " alu (a,b,c),(z,co,zf.l,ao),control=3,status=(carryout,all_zero,all_ones),"
        "function=(6,b_minus_a,0,add,1,subtract,2,and,3,or,4,xor,5,not_a)\n endcircuit\n";
    std::mt19937 rng(11);
    std::vector<unsigned> specials = {0, 0xff, 0x80, 0x01};
    Step state{0, 0, true};
    std::string vectors, expected, messages;
    // Codes cycle through 0 to 7. During the first 32 steps the operand pair changes every eight
    // steps, so each code meets (00,ff), (ff,80), (80,01) and (01,00).
    for (int k = 0; k < 64; ++k) {
        unsigned code = k % 8;
        unsigned a = k < 32 ? specials[k / 8 % 4] : rng() & 0xff;
        unsigned b = k < 32 ? specials[(k / 8 + 1) % 4] : rng() & 0xff;
        if (k == 40) a = b;  // subtraction to zero
        state = alu(code, a, b, state);
        if (!state.defined) messages += "Invalid ALU select combination 7\n";
        vectors += hex(a, 2) + " " + hex(b, 2) + " " + hex(code, 1) + "\n";
        // The zero flag is active low, so it prints 0 when the result is zero.
        expected += hex(state.z, 2) + "," + std::to_string(state.carry) + "," + (state.z == 0 ? "0" : "1") + "," +
                    (state.z == 0xff ? "1" : "0") + "\n";
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, messages);
}

// Control bits (one with carryin), a bit-list result and an active-low
// carry output.
TEST_F(FuncE2E, AluWithBitLists)
{
    const char* description =
        "alu: circuit\n inputs a, b, c1, c0, ci\n outputs z3, z2, z1, z0, co.l\n"
        " wire a, width=4\n wire b, width=4\n"
        " alu (a,b,c1,c0,ci),(z3,z2,z1,z0,co.l),control=(2,carryin),status=carryout,"
        "function=(0,add,2,con_one,4,nand,6,a)\n endcircuit\n";
    std::string vectors, expected;
    // f supplies c1 and c0, and the carry input is the lowest select bit, held at 0. So f = 2
    // gives 1,0,0, which is code 4, nand; that is why the function codes are even.
    for (unsigned f = 0; f < 4; ++f) {
        for (unsigned a : {0x3u, 0xcu, 0xfu}) {
            unsigned b = 0x5;
            unsigned z = f == 0 ? (a + b) : f == 1 ? 0xf : f == 2 ? ~(a & b) : a;
            // The temporary result is wider than four bits: the addition's
            // carry is not seen.
            vectors +=
                hex(a, 1) + " " + hex(b, 1) + " " + std::to_string(f >> 1) + " " + std::to_string(f & 1) + " 0\n";
            // Printing bits 3 to 0 drops whatever lies above: 0xf + 0x5 = 0x14 prints 0,1,0,0.
            for (int k = 3; k >= 0; --k) expected += std::to_string(z >> k & 1) + ",";
            expected += "1\n";
        }
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

}  // namespace
