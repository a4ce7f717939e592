#include "frontend/report.h"

#include <cstdarg>
#include <cstdio>

#include "model/globals.h"

void report_error(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    cktbad = 1;
}
