// Description errors: one line on standard error, and the error flag set.
#pragma once

// Writes the message (a printf format) to standard error and sets cktbad.
[[gnu::format(printf, 1, 2)]] void report_error(const char* format, ...);
