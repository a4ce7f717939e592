#include "cgen/number_text.h"

#include <algorithm>

#include "runtime/text.h"

namespace cgen {
namespace {

// Appends v's text at `end` and returns the new end: at most 8 characters.
char* append_number_text(char* end, std::uint32_t v)
{
    while (v >= 16) {
        *end++ = static_cast<char>('a' + (v & 15));
        v >>= 4;
    }
    *end++ = static_cast<char>('A' + v);
    return end;
}

}  // namespace

void write_number_decoder(std::FILE* out) { std::fputs(runtime::table_text, out); }

// Lines of at least 100 characters of numbers, each a literal of its own.
void write_number_text(std::FILE* out, const char* name, const std::vector<std::uint32_t>& numbers,
                       std::uint32_t bias)
{
    std::fprintf(out, "static const char %s[] =\n", name);
    constexpr std::size_t full = 100;
    const char head[] = "   \"";
    char line[sizeof head - 1 + full + 16];
    char* const start = std::copy(head, head + sizeof head - 1, line);
    char* end = start;
    for (std::uint32_t v : numbers) {
        end = append_number_text(end, v + bias);
        if (static_cast<std::size_t>(end - start) >= full) {
            *end++ = '"';
            *end++ = '\n';
            std::fwrite(line, 1, static_cast<std::size_t>(end - line), out);
            end = start;
        }
    }
    *end++ = '"';
    *end++ = ';';
    *end++ = '\n';
    std::fwrite(line, 1, static_cast<std::size_t>(end - line), out);
}

}  // namespace cgen
