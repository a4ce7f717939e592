// Description errors: one line on standard error, and the error flag set.
#pragma once

// Writes the message (a printf format) to standard error and sets cktbad.
[[gnu::format(printf, 1, 2)]] void report_error(const char* format, ...);

struct gate;

// While a gate's code is generated, its messages are also reported at the
// statement that wrote the gate (with its written name for a generated one).
class ReportFocus {
public:
    explicit ReportFocus(const gate* g);
    ~ReportFocus();
    ReportFocus(const ReportFocus&) = delete;
    ReportFocus& operator=(const ReportFocus&) = delete;

private:
    const gate* previous_;
};
