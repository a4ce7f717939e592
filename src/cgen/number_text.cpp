#include "cgen/number_text.h"

#include <string>

#include "runtime/text.h"

namespace cgen {
namespace {

void append_number_text(std::string& text, std::uint32_t v)
{
    while (v >= 16) {
        text += static_cast<char>('a' + (v & 15));
        v >>= 4;
    }
    text += static_cast<char>('A' + v);
}

}  // namespace

void write_number_decoder(std::FILE* out) { std::fputs(runtime::table_text, out); }

void write_number_text(std::FILE* out, const char* name, const std::vector<std::uint32_t>& numbers,
                       std::uint32_t bias)
{
    std::fprintf(out, "static const char %s[] =\n", name);
    std::string line;
    for (std::uint32_t v : numbers) {
        append_number_text(line, v + bias);
        if (line.size() >= 100) {
            std::fprintf(out, "   \"%s\"\n", line.c_str());
            line.clear();
        }
    }
    std::fprintf(out, "   \"%s\";\n", line.c_str());
}

}  // namespace cgen
