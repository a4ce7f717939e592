#include "cgen/vcd.h"

#include <memory>
#include <unordered_map>

#include "cgen/ctext.h"
#include "cgen/target.h"
#include "frontend/generated_names.h"
#include "runtime/text.h"

namespace cgen {
namespace {

constexpr int code_base = 94;  // '!' .. '~'

bool generated_net_name(std::string_view name)
{
    return name.empty() || generated_form(name, 'N') || generated_form(name, 'G');
}

// Name comparisons made while the header's scopes are looked up; a test
// reads it to check that the work grows linearly with the scopes.
std::size_t name_comparisons = 0;

struct CountedEqual {
    bool operator()(std::string_view a, std::string_view b) const
    {
        ++name_comparisons;
        return a == b;
    }
};

// The scopes of the header: each holds its variables and its inner scopes
// in the order in which the signal table first names them, with an index of
// the inner scopes by name so that a circuit with many calls is linear.
struct Scope {
    std::string name;
    std::vector<int> signals;
    std::vector<std::unique_ptr<Scope>> inner;
    std::unordered_map<std::string_view, Scope*, std::hash<std::string_view>, CountedEqual> by_name;

    Scope& child(const std::string& part)
    {
        auto found = by_name.find(part);
        if (found != by_name.end()) return *found->second;
        inner.push_back(std::make_unique<Scope>());
        Scope& made = *inner.back();
        made.name = part;
        by_name.emplace(made.name, &made);
        return made;
    }
};

// Scope names and the variable name of a flattened name. The active-low
// suffix (".l" or ".L") stays with the name it marks.
std::vector<std::string> split_name(std::string_view name)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t dot = name.find('.', start);
        parts.push_back(name.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() > 1 && (parts.back() == "l" || parts.back() == "L") && !parts[parts.size() - 2].empty()) {
        const std::string_view& low = parts[parts.size() - 2];
        parts[parts.size() - 2] = std::string_view(low.data(), low.size() + 2);
        parts.pop_back();
    }
    std::vector<std::string> safe;
    for (std::string_view part : parts) safe.push_back(vcd_safe_name(part));
    return safe;
}

void write_scope(std::string& text, const Scope& scope, const std::vector<VcdSignal>& signals)
{
    text += "$scope module " + scope.name + " $end\n";
    for (int i : scope.signals) {
        const VcdSignal& s = signals[i];
        text += "$var wire " + std::to_string(s.width) + " " + vcd_code(i) + " " + split_name(s.name).back() + " $end\n";
    }
    for (const auto& inner : scope.inner) write_scope(text, *inner, signals);
    text += "$upscope $end\n";
}

// The text as adjacent C string literals, one per line of text.
void write_literal_lines(std::FILE* out, const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = string_text(std::string_view(text).substr(start, end - start));
        std::fprintf(out, "   \"%s\"\n", line.c_str());
        start = end;
    }
}

bool reads_lanes(const std::vector<VcdSignal>& signals)
{
    for (const VcdSignal& s : signals)
        if (s.type == VcdType::lane_bit) return true;
    return false;
}

void write_tables(std::FILE* out, std::string_view program, std::string_view top,
                  const std::vector<VcdSignal>& signals)
{
    const std::size_t n = signals.size();
    std::fputs("\n/* Waveform dump (--vcd FILE) */\n#include <stdlib.h>\n#include <string.h>\n#include <time.h>\n\n", out);
    std::fprintf(out, "#define VCD_SIGNALS %zu\n", n);
    std::fputs("static FILE *vcd_file;\n", out);
    std::fputs("static long vcd_time;\n", out);
    if (reads_lanes(signals)) std::fputs("static int vcd_lane;  /* the vector's bit in a net word */\n", out);
    std::fputs("static unsigned long vcd_now[VCD_SIGNALS+1], vcd_last[VCD_SIGNALS+1];\n", out);
    std::fputs("static const unsigned char vcd_constant[2] = {0,1};\n", out);
    std::fputs("/* Each signal: the address of its value, the value's type (unsigned char,\n"
               "   unsigned short, the 32-bit integer, long, the complement of a long),\n"
               "   its width */\n",
               out);
    std::fputs("static const struct vcd_signal\n{\n   const void *addr;\n   unsigned char type, width;\n}\n"
               "vcd_signals[VCD_SIGNALS+1] =\n{\n",
               out);
    for (const VcdSignal& s : signals)
        std::fprintf(out, "   {&%s,%d,%d},\n", s.object.c_str(), static_cast<int>(s.type), s.width);
    std::fputs("   {0,0,0}\n};\n", out);
    std::fputs("static const char vcd_header[] =\n", out);
    write_literal_lines(out, vcd_header(program, top, signals));
    std::fputs("   ;\n\n", out);
}

void write_sampler(std::FILE* out, bool lanes)
{
    std::fprintf(out,
                 "static void vcd_sample(void)\n"
                 "{\n"
                 "   int i;\n"
                 "   unsigned long v;\n"
                 "   const struct vcd_signal *s;\n"
                 "\n"
                 "   for (i = 0 ; i < VCD_SIGNALS ; i++)\n"
                 "   {\n"
                 "      s = &vcd_signals[i];\n"
                 "      switch (s->type)\n"
                 "      {\n"
                 "      case 0: v = *(const unsigned char *)s->addr; break;\n"
                 "      case 1: v = *(const unsigned short *)s->addr; break;\n"
                 "      case 2: v = *(const unsigned %s *)s->addr; break;\n"
                 "      case 3: v = *(const unsigned long *)s->addr; break;\n"
                 "%s"
                 "      default: v = !*(const long *)s->addr; break;\n"
                 "      }\n"
                 "      vcd_now[i] = s->width >= 32 ? v & 0xffffffffUL : v & ((1UL << s->width) - 1);\n"
                 "   }\n"
                 "}\n\n",
                 word32(), lanes ? "      case 5: v = (unsigned long)(*(const uint64_t *)s->addr >> vcd_lane) & 1; break;\n" : "");
}

}  // namespace

VcdSignal vcd_constant_signal(std::string name, int width, bool one)
{
    return {std::move(name), width, one ? "vcd_constant[1]" : "vcd_constant[0]", VcdType::uchar};
}

std::vector<const net*> vcd_nets(const network* nw)
{
    std::vector<const net*> nets;
    const int ports = nw->input_count + nw->output_count + nw->io_count;
    for (int i = 0; i < static_cast<int>(nw->netlist.size()); ++i) {
        const net* n = nw->netlist[i];
        if (i < ports || !generated_net_name(n->name())) nets.push_back(n);
    }
    return nets;
}

std::string vcd_code(int index)
{
    std::string code;
    do {
        code += static_cast<char>('!' + index % code_base);
        index /= code_base;
    } while (index > 0);
    return code;
}

std::string vcd_safe_name(std::string_view part)
{
    if (part.empty()) return "%";
    std::string out;
    for (std::size_t i = 0; i < part.size(); ++i) {
        unsigned char c = part[i];
        bool graphic = c > 0x20 && c < 0x7f;
        if (!graphic || c == '%' || c == '\\' || (c == '$' && i == 0)) {
            char text[4];
            std::snprintf(text, sizeof text, "%%%02X", c);
            out += text;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::size_t vcd_header_comparisons()
{
    return name_comparisons;
}

std::string vcd_header(std::string_view program, std::string_view top, const std::vector<VcdSignal>& signals)
{
    name_comparisons = 0;
    Scope root;
    root.name = vcd_safe_name(top);
    for (int i = 0; i < static_cast<int>(signals.size()); ++i) {
        std::vector<std::string> parts = split_name(signals[i].name);
        Scope* scope = &root;
        for (std::size_t k = 0; k + 1 < parts.size(); ++k) scope = &scope->child(parts[k]);
        scope->signals.push_back(i);
    }
    std::string text = "$version\n   " + std::string(program) + " simulator of " + root.name + "\n$end\n";
    text += "$timescale 1ns $end\n";
    write_scope(text, root, signals);
    text += "$enddefinitions $end\n";
    return text;
}

void write_vcd_usage(std::FILE* out)
{
    std::fputs("/* Runs on input vectors from standard input and prints output vectors.\n"
               "   With the arguments --vcd FILE it also writes the value of every signal\n"
               "   at each vector to FILE, a Value Change Dump (vector k at time #k). */\n",
               out);
}

void write_vcd_support(std::FILE* out, std::string_view program, std::string_view top,
                       const std::vector<VcdSignal>& signals)
{
    write_tables(out, program, top, signals);
    write_sampler(out, reads_lanes(signals));
    std::fputs(runtime::vcd_writer, out);
}

}  // namespace cgen
