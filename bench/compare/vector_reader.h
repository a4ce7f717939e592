// Vector reader for the comparison harnesses: the same reading rules as the
// generated simulators. One line per call into ivec[0..INPUT_COUNT-1]:
// blank-, tab- or comma-separated hexadecimal fields, missing fields 0;
// '*' lines and empty lines are echoed to `out`; end of input, a last line
// without a line end, or a line starting with "quit" returns 0.
#pragma once

#include <cstdio>

#ifndef INPUT_COUNT
#error "define INPUT_COUNT before including vector_reader.h"
#endif

static int ivec[INPUT_COUNT];

static int xtoi(const char* text) {
    int value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        value = static_cast<int>(static_cast<unsigned>(value) << 4);
        if (*c >= '1' && *c <= '9')
            value += *c - '0';
        else if (*c >= 'a' && *c <= 'f')
            value += *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F')
            value += *c - 'A' + 10;
    }
    return value;
}

static int getvec(std::FILE* in, std::FILE* out) {
    static char buf[5000];
    if (std::feof(in) || !std::fgets(buf, sizeof buf, in) || std::feof(in)) return 0;
    if (buf[0] == 'q' && buf[1] == 'u' && buf[2] == 'i' && buf[3] == 't') return 0;
    while (buf[0] == '*' || buf[0] == '\n') {
        std::fputs(buf, out);
        if (!std::fgets(buf, sizeof buf, in) || std::feof(in)) return 0;
    }
    for (int i = 0; i < INPUT_COUNT; ++i) ivec[i] = 0;
    char* cvp = buf;
    for (int i = 0; i < INPUT_COUNT; ++i) {
        while (*cvp == ' ' || *cvp == '\t') ++cvp;
        if (*cvp == '\n' || *cvp == '\0') break;
        char* evp = cvp;
        while (*evp != ' ' && *evp != '\t' && *evp != '\n' && *evp != '\0' && *evp != ',') ++evp;
        const char saved = *evp;
        *evp = '\0';
        ivec[i] = xtoi(cvp);
        *evp = saved;
        cvp = evp;
        while (*cvp == ' ' || *cvp == '\t') ++cvp;
        if (*cvp == ',') ++cvp;
    }
    return 1;
}
