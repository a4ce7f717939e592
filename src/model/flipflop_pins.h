// Which input pin of a one-bit or word flip-flop plays which role, shared
// by both back ends.
#pragma once

#include "model/program.h"

enum class FlipflopFamily { D, JK, T, RS };

// Pin numbers of one flip-flop type; -1 where the type has no such pin.
struct FlipflopPins {
    FlipflopFamily family;
    int data;    // d, j or t; the set of an RS flip-flop
    int second;  // k of a JK flip-flop; the reset of an RS flip-flop
    int clock;
    int clock2;  // complementary clock
    int set;
    int clear;
};

inline FlipflopPins flipflop_pins(int type)
{
    if (type == gt::RSFF) return {FlipflopFamily::RS, 0, 1, -1, -1, -1, -1};
    if (type >= gt::JKFF && type <= gt::JKFF4) {
        int v = type - gt::JKFF;
        return {FlipflopFamily::JK, 0, 1, 2, v ? 3 : -1, v == 2 || v == 4 ? 4 : -1, v == 3 ? 4 : v == 4 ? 5 : -1};
    }
    bool d = type <= gt::DFF4;
    int v = type - (d ? gt::DFF : gt::TFF);
    return {d ? FlipflopFamily::D : FlipflopFamily::T, 0, -1, 1, v ? 2 : -1, v == 2 || v == 4 ? 3 : -1,
            v == 3 ? 3 : v == 4 ? 4 : -1};
}
