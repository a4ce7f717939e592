// Vector reader for the comparison harnesses: the generated simulators' own
// reader (src/runtime), so that the harnesses read vectors by exactly their
// rules. One vector per call into ivec[0..INPUT_COUNT-1]; comment and
// empty lines are echoed to `out`; returns 0 at the end of input or a quit
// line. Every input is one bit wide.
#pragma once

#include <cstdio>
#include <cstring>

#ifndef INPUT_COUNT
#error "define INPUT_COUNT before including vector_reader.h"
#endif

#define VCHK_INPUTS INPUT_COUNT
static unsigned char vchk_width[VCHK_INPUTS + 1];
#include "../../src/runtime/vector_check.c"
#include "../../src/runtime/vector_io.c"

static int ivec[INPUT_COUNT];

static int getvec(std::FILE*, std::FILE* out) {
    static uint32_t fields[INPUT_COUNT + 1];
    if (!vchk_width[0]) std::memset(vchk_width, 1, INPUT_COUNT);
    for (;;) {
        size_t len;
        char* line = vin_next(&len);
        if (!line) {
            std::fflush(out);
            if (!vin_more()) return 0;
            continue;
        }
        const int kind = vin_line_kind(line, len);
        if (kind == VIN_QUIT) return 0;
        if (kind == VIN_ECHO) {
            std::fputs(line, out);
            if (std::strlen(line) == len) std::fputc('\n', out);
            continue;
        }
        vin_checked_fields(line, len, fields, INPUT_COUNT);
        for (int i = 0; i < INPUT_COUNT; ++i) ivec[i] = static_cast<int>(fields[i]);
        return 1;
    }
}
