// Simulators of registers, shifters, counters and RAMs, checked step by
// step against models kept here. Storage outputs show the state before
// the step's update.
#include <cstdint>
#include <map>
#include <random>

#include "ckt_sim.h"

namespace {

// Drives storage and shift circuits with seeded random vectors and predicts their output with
// small models. In the register and counter tests each step writes the vector, then the expected
// line from the current model state, and then updates that state; changing this order would shift
// the expected output by a step. The RAM test differs: its model reads or writes first and then
// prints. The shifter test keeps no state.
std::string b(unsigned v) { return std::to_string(v & 1); }

// An eight-bit register with every control and both serial inputs, a
// four-bit one shifting in a wider C variable, and a two-bit list loaded
// from a flip-flop (whose true value is all ones).
TEST_F(FuncE2E, RegisterControlPrecedence)
{
    const char* description =
        "reg: circuit\n inputs d, L, c, s, l, r, sr, sl, k, e, x\n outputs q, z, n, f, g1, g0, g3\n"
        " wire d, width=8\n wire q, width=8\n wire e, width=4\n wire f, width=4\n"
        " register (d,L,c,s,l,r,sr,sl,k),(q,z,n),control=(clear,set,left,right),serial=(right,left),"
        "status=(all_zero,all_ones)\n"
        " register (e,L,l,r,k),f,control=(left,right)\n"
        " dff (x,k),fx\n register (fx,x,L,k),(g1,g0,g3),status=all_ones\n endcircuit\n";
    std::mt19937 rng(21);
    // The models start at zero, so the first expected line already shows the all_zero status as 1.
    unsigned R = 0, F = 0, G = 0, FX = 0;
    std::string vectors, expected;
    for (int step = 0; step < 120; ++step) {
        unsigned d = rng() & 0xff, e = rng() & 0xf, x = rng() & 1, L = rng() % 4 == 0, c = rng() % 12 == 0,
                 s = rng() % 12 == 0, l = rng() & 1, r = rng() & 1, sr = rng() & 1, sl = rng() & 1, k = rng() % 4 != 0;
        vectors += hex(d, 2) + " " + b(L) + " " + b(c) + " " + b(s) + " " + b(l) + " " + b(r) + " " + b(sr) + " " +
                   b(sl) + " " + b(k) + " " + hex(e, 1) + " " + b(x) + "\n";
        expected += hex(R, 2) + "," + (R == 0 ? "1" : "0") + "," + (R == 0xff ? "1" : "0") + "," + hex(F, 1) + "," +
                    b(G >> 1) + "," + b(G) + "," + (G == 3 ? "1" : "0") + "\n";
        // Register and flip-flop are clocked in the same step, so G must load the value the
        // flip-flop held before it. The copy keeps this true wherever FX is updated below.
        const unsigned fx = FX;
        // Clear and set act without the clock and come first; load, left and right need k, in that
        // order. Shifting left brings sr into bit 0, shifting right brings sl into bit 7: from
        // 0x81, left with sr = 1 gives 0x03 and right with sl = 1 gives 0xc0.
        if (c) R = 0;
        else if (s) R = 0xff;
        else if (L && k) R = d;
        else if (l && k) R = (R << 1 | sr) & 0xff;
        else if (r && k) R = R >> 1 | sl << 7;
        // This register has no serial inputs, so zeros move in: 9 shifted left becomes 2.
        if (L && k) F = e;
        else if (l && k) F = F << 1 & 0xf;
        else if (r && k) F = F >> 1;
        if (L && k) G = fx << 1 | x;
        if (k) FX = x;
    }
    RunResult run = simulate(description, vectors);
    EXPECT_EQ(run.out, expected);
}

TEST_F(FuncE2E, ShifterDirectionsAndRotation)
{
    const char* description =
        "sh: circuit\n inputs a, n, w, m\n outputs sl, sr, rr, rl, ar\n"
        " wire a, width=8\n wire n, width=3\n wire sl, width=8\n wire sr, width=8\n"
        " wire w, width=32\n wire m, width=5\n wire rr, width=32\n wire rl, width=32\n wire ar, width=32\n"
        " shifter (a,n),sl,control=left\n shifter (a,n),sr,control=right\n"
        " shifter (w,m),rr,control=(right,rotate)\n shifter (w,m),rl,control=(rotate,left)\n"
        " shifter (w,m),ar,control=right\n endcircuit\n";
    std::mt19937 rng(4);
    std::string vectors, expected;
    for (int k = 0; k < 40; ++k) {
        // The first two steps force a zero shift count, once with the top bit of w clear and once
        // with it set.
        unsigned a = rng() & 0xff, n = rng() & 7, m = k < 2 ? 0 : rng() & 31;
        std::uint32_t w = k % 2 ? rng() | 0x80000000u : rng() & 0x7fffffffu;
        // A zero count is handled apart because shifting a 32-bit value by 32 is undefined in C++.
        // With w = 80000001 and m = 4, rr is 18000000 and rl is 00000018.
        std::uint32_t rr = m ? w >> m | w << (32 - m) : w, rl = m ? w << m | w >> (32 - m) : w;
        // The 32-bit right shift is expected to copy the sign bit, so 80000001 by 4 gives
        // f8000000, whereas the eight-bit one fills with zeros. Steps with odd k set the top bit
        // to exercise this.
        std::uint32_t ar = static_cast<std::uint32_t>(static_cast<std::int32_t>(w) >> m);
        vectors += hex(a, 2) + " " + hex(n, 1) + " " + hex(w, 8) + " " + hex(m, 2) + "\n";
        expected += hex(a << n & 0xff, 2) + "," + hex(a >> n, 2) + "," + hex(rr, 8) + "," + hex(rl, 8) + "," +
                    hex(ar, 8) + "\n";
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

// A four-bit binary counter with every control, a decade counter counting
// both ways with load, and a free-running clocked one.
TEST_F(FuncE2E, BinaryAndDecadeCounters)
{
    const char* description =
        "ctr: circuit\n inputs d, c, s, L, u, dn, k, e\n outputs q, z, n, p, pn, fr\n"
        " wire d, width=4\n wire q, width=4\n wire e, width=4\n wire p, width=4\n wire fr, width=3\n"
        " counter (d,c,s,L,u,dn,k),(q,z,n),control=(clear,set,load,count_up,count_down),"
        "status=(all_zero,all_ones)\n"
        " counter (e,L,u,dn,k),(p,pn),control=(load,count_up,count_down),type=decade,status=all_ones\n"
        " counter k,fr,width=3\n endcircuit\n";
    std::mt19937 rng(8);
    unsigned Q = 0, P = 0, FR = 0;
    std::string vectors, expected;
    for (int step = 0; step < 150; ++step) {
        // The value e stays within 0 to 9, so the decade counter is never loaded with something
        // that is not a decimal digit.
        unsigned d = rng() & 0xf, e = rng() % 10, c = rng() % 16 == 0, s = rng() % 16 == 0, L = rng() % 8 == 0,
                 u = rng() & 1, dn = rng() & 1, k = rng() % 4 != 0;
        vectors += hex(d, 1) + " " + b(c) + " " + b(s) + " " + b(L) + " " + b(u) + " " + b(dn) + " " + b(k) + " " +
                   hex(e, 1) + "\n";
        // For the decade counter the all_ones status means its top count, 9, not 15.
        expected += hex(Q, 1) + "," + (Q == 0 ? "1" : "0") + "," + (Q == 15 ? "1" : "0") + "," + hex(P, 1) + "," +
                    (P >= 9 ? "1" : "0") + "," + hex(FR, 1) + "\n";
        // Clear and set again ignore k, and counting up wins over counting down when both are
        // asked for. The mask wraps both ways: 15 + 1 gives 0, and 0 - 1 gives 15.
        if (c) Q = 0;
        else if (s) Q = 15;
        else if (L && k) Q = d;
        else if (u && k) Q = (Q + 1) & 15;
        else if (dn && k) Q = (Q - 1) & 15;
        // The decade counter wraps between 9 and 0 in both directions and has no clear or set.
        if (L && k) P = e;
        else if (u && k) P = P < 9 ? P + 1 : 0;
        else if (dn && k) P = P > 0 ? P - 1 : 9;
        // Depends on k alone, going from 7 back to 0.
        if (k) FR = (FR + 1) & 7;
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

// A plain RAM and two paged ones on the same write control: each keeps its
// own words. The paged addresses share one bucket across several pages.
// RAMs live in a memory circuit of their own, expanded into the caller.
TEST_F(FuncE2E, PlainAndPagedRamWriteThenRead)
{
    const char* description =
        "top: circuit\n inputs a, d, w, h, e\n outputs q, p, p2\n"
        " wire a, width=8\n wire d, width=8\n wire q, width=8\n wire h, width=16\n wire h13, width=13\n"
        " wire e, width=8\n wire p, width=8\n wire p2, width=8\n"
        " distribute h,h13,position=3-15\nm: rams (a,d,w,h,h13,e),(q,p,p2)\n endcircuit\n"
        "rams: circuit\n inputs a, d, w, h, h13, e\n outputs q, p, p2\n"
        " wire a, width=8\n wire d, width=8\n wire q, width=8\n wire h, width=16\n wire h13, width=13\n"
        " wire e, width=8\n wire p, width=8\n wire p2, width=8\n"
        " ram (a,d,w),q\n ram (h,d,w),p\n ram (h13,e,w),p2\n endcircuit\n";
    std::mt19937 rng(2);
    // These stay distinct when cut to 13 bits (0x8421 becomes 0x0421), so both paged models hold
    // eight separate words. Cut to eight bits, six of them become 01, and the plain RAM keeps the
    // last word written there.
    const unsigned pages[] = {0x0401, 0x0801, 0x0c01, 0x1001, 0x8421, 0xffff, 0x0001, 0x1c01};
    std::map<unsigned, unsigned> plain, paged, paged13;
    unsigned q = 0, p = 0, p2 = 0;
    std::string vectors, expected;
    auto step = [&](unsigned a, unsigned d, unsigned w, unsigned h, unsigned e) {
        vectors += hex(a, 2) + " " + hex(d, 2) + " " + b(w) + " " + hex(h, 4) + " " + hex(e, 2) + "\n";
        // Positions 3-15 count from the most significant bit, so they select the low 13 bits.
        const unsigned h13 = h & 0x1fff;
        // A write leaves the read outputs at their previous values, so q, p and p2 change only on
        // reads.
        if (w) {
            plain[a] = d, paged[h] = d, paged13[h13] = e;
        } else {
            // A plain address not yet written reads 0. The paged lookups use at(), which throws on
            // a missing key, so a page must be written before it is read.
            q = plain.count(a) ? plain[a] : 0;
            p = paged.at(h);
            p2 = paged13.at(h13);
        }
        expected += hex(q, 2) + "," + hex(p, 2) + "," + hex(p2, 2) + "\n";
    };
    // Writes each page once, which the later reads rely on.
    for (unsigned h : pages) step(h & 0xff, rng() & 0xff, 1, h, rng() & 0xff);
    for (int k = 0; k < 40; ++k) {
        unsigned h = pages[rng() % 8];
        // About one step in three takes a random plain address, often one not written yet; the
        // rest reuse the low byte of a page.
        step(rng() % 3 ? h & 0xff : rng() & 0xff, rng() & 0xff, rng() % 4 == 0, h, rng() & 0xff);
    }
    RunResult r = simulate(description, vectors);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

}  // namespace
