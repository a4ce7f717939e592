// Simulators of comparators, decoders, encoders, multiplexers and
// demultiplexers in their several forms, checked against values worked
// out here.
#include <random>

#include "ckt_sim.h"

namespace {

std::string bit(unsigned v, int k) { return std::to_string(v >> k & 1); }

// The bits of `v` from `top` down to 0, each followed by `sep`.
std::string bits_of(unsigned v, int top, const char* sep)
{
    std::string text;
    for (int k = top; k >= 0; --k) text += bit(v, k) + sep;
    return text;
}

TEST_F(FuncE2E, ComparatorBothOutputForms)
{
    const char* description =
        "cmp: circuit\n inputs a, b, x1, x0, y1, y0\n outputs lt, eq, gt, r.l\n"
        " wire a, width=8\n wire b, width=8\n wire r.l, width=3\n"
        " comparator (a,b),(lt,eq,gt)\n comparator (x1,x0,y1,y0),r.l\n endcircuit\n";
    std::mt19937 rng(5);
    std::string vectors, expected;
    for (unsigned k = 0; k < 48; ++k) {
        unsigned a = rng() & 0xff, b = k % 3 == 0 ? a : rng() & 0xff, x = k & 3, y = k >> 2 & 3;
        vectors += hex(a, 2) + " " + hex(b, 2) + " " + bits_of(x, 1, " ") + bits_of(y, 1, " ") + "\n";
        expected += std::string(a < b ? "1,0,0" : a > b ? "0,0,1" : "0,1,0") + "," + (x < y ? "3" : x > y ? "6" : "5") +
                    "\n";
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

// Decoders and encoders, one-bit and word forms side by side: the
// encoders take the first active input, the last input's code 4 reads 0.
TEST_F(FuncE2E, DecoderAndEncoderForms)
{
    const char* description =
        "code: circuit\n inputs s1, s0, sw, i0, i1, i2, i3, iw\n outputs o0, o1, o2, o3, w.l, c1, c0, cw\n"
        " wire sw, width=2\n wire w.l, width=4\n wire iw, width=4\n wire cw, width=2\n"
        " decoder (s1,s0),(o0,o1,o2,o3)\n decoder sw,w.l\n"
        " encoder (i0,i1,i2,i3),(c1,c0)\n encoder iw,cw\n endcircuit\n";
    std::string vectors, expected;
    for (unsigned s = 0; s < 4; ++s) {
        for (unsigned i = 0; i < 16; ++i) {
            // Input i0 is the most significant bit of iw.
            unsigned code = 0;
            for (int k = 0; k < 4 && !code; ++k)
                if (i >> (3 - k) & 1) code = k + 1;
            vectors += bits_of(s, 1, " ") + hex(s, 1) + " " + bits_of(i, 3, " ") + hex(i, 1) + "\n";
            for (unsigned k = 0; k < 4; ++k) expected += std::string(k == s ? "1" : "0") + ",";
            expected += hex(~(1u << (3 - s)) & 0xf, 1) + "," + bit(code, 1) + "," + bit(code, 0) + "," +
                        hex(code & 3, 1) + "\n";
        }
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

TEST_F(FuncE2E, MuxAndDemuxForms)
{
    const char* description =
        "mux: circuit\n inputs d0, d1, d2, d3, s1, s0, dw, s3, w0, w1, w2, w3, t, dd.l\n"
        " outputs m, mb, y, y4, q0, q1, q2, q3, qw\n"
        " wire dw, width=8\n wire s3, width=3\n wire w0, width=4\n wire w1, width=4\n wire w2, width=4\n"
        " wire w3, width=4\n wire y, width=4\n wire y4, width=4\n wire sw, width=2\n wire qw, width=4\n"
        " mux (d0,d1,d2,d3,s1,s0),m\n mux (dw,s3),mb\n mux (w0,w1,t),y\n"
        " collect (s1,s0),sw\n mux (w0,w1,w2,w3,sw),y4\n"
        " demux (dd.l,s1,s0),(q0,q1,q2,q3)\n demux (dd.l,sw),qw\n endcircuit\n";
    std::mt19937 rng(9);
    std::string vectors, expected;
    for (int k = 0; k < 64; ++k) {
        unsigned d = rng() & 0xf, s = k & 3, dw = rng() & 0xff, s3 = rng() & 7, t = rng() & 1, dd = k >> 2 & 1;
        unsigned w[4];
        for (unsigned& x : w) x = rng() & 0xf;
        vectors += bits_of(d, 3, " ") + bits_of(s, 1, " ") + hex(dw, 2) + " " + hex(s3, 1) + " ";
        for (unsigned x : w) vectors += hex(x, 1) + " ";
        vectors += bit(t, 0) + " " + bit(dd, 0) + "\n";
        // d0 is the first data bit; the data net dd.l is active low, the
        // outputs active high, so the selected output is its complement.
        expected += bit(d, 3 - int(s)) + "," + bit(dw, 7 - int(s3)) + "," + hex(w[t], 1) + "," + hex(w[s], 1) + ",";
        for (unsigned k2 = 0; k2 < 4; ++k2) expected += std::string(k2 == s && !dd ? "1" : "0") + ",";
        expected += hex(dd ? 0 : 1u << (3 - s), 1) + "\n";
    }
    EXPECT_EQ(simulate(description, vectors).out, expected);
}

}  // namespace
