#include "frontend/report.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "frontend/located_records.h"
#include "model/globals.h"

namespace {

const gate* focus = nullptr;

// The message as a located line: no line end, the gate by its written name.
void report_at_focus(const char* message)
{
    std::string text = message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const std::string name = focus->name();
    if (!name.empty()) {
        std::size_t at = text.find(name);
        if (at != std::string::npos) text.replace(at, name.size(), gate_words(focus));
    }
    report_gate(Severity::error, focus, text);
}

}  // namespace

void report_error(const char* format, ...)
{
    std::va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string message(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    std::fputs(message.c_str(), stderr);
    if (focus && located_messages()) report_at_focus(message.c_str());
    cktbad = 1;
}

ReportFocus::ReportFocus(const gate* g) : previous_(focus) { focus = g; }
ReportFocus::~ReportFocus() { focus = previous_; }
