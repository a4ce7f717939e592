#include "cgen/vcd.h"

#include <charconv>
#include <cstring>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "cgen/ctext.h"
#include "cgen/number_text.h"
#include "cgen/put.h"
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
    // Table position, and where in the signal's name its variable name
    // starts (that name is the rest of the full one): a flat design's
    // million signals all land in one scope.
    std::vector<std::pair<int, std::uint32_t>> signals;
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

// The parts of a flattened name into `parts`: the scope names, then the
// variable name. The active-low suffix (".l" or ".L") stays with the name
// it marks.
void split_name(std::string_view name, std::vector<std::string_view>& parts)
{
    parts.clear();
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
}

void append_safe_name(std::string& out, std::string_view part)
{
    if (part.empty()) {
        out += '%';
        return;
    }
    auto plain = [&part](std::size_t i) {
        unsigned char c = part[i];
        return c > 0x20 && c < 0x7f && c != '%' && c != '\\' && !(c == '$' && i == 0);
    };
    std::size_t run = 0;  // the characters that stand for themselves, appended at once
    while (run < part.size() && plain(run)) ++run;
    out.append(part.data(), run);
    for (std::size_t i = run; i < part.size(); ++i) {
        unsigned char c = part[i];
        if (!plain(i)) {
            char text[4];
            std::snprintf(text, sizeof text, "%%%02X", c);
            out += text;
        } else {
            out += static_cast<char>(c);
        }
    }
}

void append_code(std::string& out, int index)
{
    do {
        out += static_cast<char>('!' + index % code_base);
        index /= code_base;
    } while (index > 0);
}

// Writes the header a piece at a time to `sink`, which takes text of whole
// lines; a million signals' header is never held whole.
template <class Sink>
class HeaderWriter {
public:
    HeaderWriter(const std::vector<VcdSignal>& signals, Sink& sink) : signals_(signals), sink_(sink) {}

    void write(std::string_view program, std::string_view top)
    {
        name_comparisons = 0;
        Scope root;
        append_safe_name(root.name, top);
        // A flat design's signals all land here: room at once instead of
        // a copy per doubling (memory not used is never touched).
        root.signals.reserve(signals_.size());
        for (int i = 0; i < static_cast<int>(signals_.size()); ++i) {
            const std::string_view name = signals_[i].name;
            split_name(name, parts_);
            Scope* scope = &root;
            for (std::size_t k = 0; k + 1 < parts_.size(); ++k) {
                part_.clear();
                append_safe_name(part_, parts_[k]);
                scope = &scope->child(part_);
            }
            scope->signals.emplace_back(i, static_cast<std::uint32_t>(parts_.back().data() - name.data()));
        }
        line_ = "$version\n   ";
        line_ += program;
        line_ += " simulator of " + root.name + "\n$end\n$timescale 1ns $end\n";
        sink_(line_);
        write_scope(root);
        sink_("$enddefinitions $end\n");
    }

private:
    void write_scope(const Scope& scope)
    {
        line_ = "$scope module " + scope.name + " $end\n";
        sink_(line_);
        for (const auto& [i, start] : scope.signals) {
            const std::string_view variable = signals_[i].name + start;  // measures only the last part
            char width[16];
            line_ = "$var wire ";
            line_.append(width, std::to_chars(width, width + sizeof width, signals_[i].width).ptr);
            line_ += ' ';
            append_code(line_, i);
            line_ += ' ';
            append_safe_name(line_, variable);
            line_ += " $end\n";
            sink_(line_);
        }
        for (const auto& inner : scope.inner) write_scope(*inner);
        sink_("$upscope $end\n");
    }

    const std::vector<VcdSignal>& signals_;
    Sink& sink_;
    std::vector<std::string_view> parts_;
    std::string part_, line_;
};

// The header as string literals, whole lines of it in each, up to about
// 2 000 characters a literal: a million signals' lines as a million
// literals cost the C compiler a sixth of a gigabyte.
class LiteralLines {
public:
    explicit LiteralLines(std::FILE* out) : out_(out) {}

    void operator()(std::string_view text)
    {
        while (!text.empty()) {
            std::size_t end = text.find('\n');
            end = end == std::string_view::npos ? text.size() : end + 1;
            append_string_text(literal_, text.substr(0, end));
            text.remove_prefix(end);
            if (literal_.size() >= literal_size) finish();
        }
    }

    void finish()
    {
        if (literal_.empty()) return;
        put(out_, "   \"", literal_, "\"\n");
        literal_.clear();
    }

private:
    static constexpr std::size_t literal_size = 2000;
    std::FILE* out_;
    std::string literal_;
};

bool reads_lanes(const std::vector<VcdSignal>& signals)
{
    for (const VcdSignal& s : signals)
        if (s.type == VcdType::lane_bit) return true;
    return false;
}

// The signals as runs whose values lie in elements of one array (a
// bit-parallel simulator's net words, the threaded code's gate records),
// each signal's element number in table text: the C compiler reads a few
// entries and a string instead of an address per signal. Signals of
// objects of their own (the default simulator's net variables) make runs
// over a table of their addresses.
struct SignalRun {
    std::size_t first = 0, count = 0;
    bool elements = false;    // elements of one array, not objects of their own
    std::size_t address = 0;  // objects of their own: the first one's place in vcd_address
};

std::vector<SignalRun> signal_runs(const std::vector<VcdSignal>& signals)
{
    std::vector<SignalRun> runs;
    std::size_t addresses = 0;
    for (std::size_t i = 0; i < signals.size(); ++i) {
        const VcdSignal& s = signals[i];
        const bool element = s.index >= 0;
        if (!runs.empty()) {
            SignalRun& last = runs.back();
            const VcdSignal& prev = signals[last.first];
            const bool same_form = s.type == prev.type && s.width == prev.width;
            // Signals of one array mostly share its name's text: equal
            // addresses answer without comparing characters.
            auto same = [](const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; };
            const bool same_array = element && last.elements && same(s.object, prev.object) && same(s.member, prev.member);
            if (same_form && (same_array || (!element && !last.elements))) {
                ++last.count;
                if (!element) ++addresses;
                continue;
            }
        }
        runs.push_back({i, 1, element, addresses});
        if (!element) ++addresses;
    }
    return runs;
}

// Objects of their own, this many or more, named "__C" and increasing
// numbers (the default simulator's net variables), are found by name in the
// program's symbol table when the dump opens: a table of their addresses in
// the C text costs the C compiler about 800 bytes an entry.
constexpr std::size_t symbol_lookup_from = 65536;

std::string_view first_own_object(const std::vector<VcdSignal>& signals, const std::vector<SignalRun>& runs)
{
    for (const SignalRun& r : runs)
        if (!r.elements) return signals[r.first].object;
    return {};
}

// The numbers of the own objects' names in table order, when they are
// enough for the symbol lookup and all of that form; else none.
std::vector<std::uint32_t> symbol_numbers(const std::vector<VcdSignal>& signals, const std::vector<SignalRun>& runs)
{
    std::vector<std::uint32_t> numbers;
    std::size_t own = 0;
    for (const SignalRun& r : runs) own += r.elements ? 0 : r.count;
    if (own < symbol_lookup_from) return {};
    numbers.reserve(own);
    for (const SignalRun& r : runs) {
        if (r.elements) continue;
        for (std::size_t k = 0; k < r.count; ++k) {
            const std::string_view name = signals[r.first + k].object;
            const char* digits = name.data() + 3;
            std::uint32_t number = 0;
            if (name.size() < 4 || name.size() > 12 || name.substr(0, 3) != "__C" ||
                std::from_chars(digits, name.data() + name.size(), number).ptr != name.data() + name.size())
                return {};
            if (!numbers.empty() && number <= numbers.back()) return {};
            numbers.push_back(number);
        }
    }
    return numbers;
}

void write_tables(std::FILE* out, std::string_view program, std::string_view top,
                  const std::vector<VcdSignal>& signals)
{
    const std::size_t n = signals.size();
    const std::vector<SignalRun> runs = signal_runs(signals);
    std::fputs("\n/* Waveform dump (--vcd FILE) */\n#include <stdlib.h>\n#include <string.h>\n#include <time.h>\n\n", out);
    std::fprintf(out, "#define VCD_SIGNALS %zu\n#define VCD_RUNS %zu\n", n, runs.size());
    std::fputs("static FILE *vcd_file;\n", out);
    std::fputs("static long vcd_time;\n", out);
    if (reads_lanes(signals)) std::fputs("static int vcd_lane;  /* the vector's bit in a net word */\n", out);
    std::fputs("static unsigned long vcd_now[VCD_SIGNALS+1], vcd_last[VCD_SIGNALS+1];\n", out);
    std::fputs("static unsigned char vcd_width[VCD_SIGNALS+1];\n", out);
    std::fputs("static const unsigned char vcd_constant[2] = {0,1};\n", out);
    bool own_objects = false;
    for (const SignalRun& r : runs) own_objects = own_objects || !r.elements;
    const std::vector<std::uint32_t> symbols = symbol_numbers(signals, runs);
    if (!symbols.empty()) {
        const std::string_view first = first_own_object(signals, runs);
        std::fprintf(out,
                     "/* The signals' objects of their own, in table order, found when the dump\n"
                     "   opens by their names in the program's symbol table: \"__C\" and the\n"
                     "   numbers in vcd_symbol_text, as differences (a table of their addresses\n"
                     "   would cost the C compiler most of a gigabyte at a million) */\n"
                     "#include <stdint.h>\n#define VCD_SYMBOLS %zu\n#define VCD_KNOWN ((const void *)&%.*s)\n"
                     "static const void *vcd_address[VCD_SYMBOLS+1];\n",
                     symbols.size(), static_cast<int>(first.size()), first.data());
    } else if (own_objects) {
        std::fputs("/* The signals' objects of their own, in table order */\n"
                   "static const void *const vcd_address[] =\n{\n",
                   out);
        for (const SignalRun& r : runs)
            if (!r.elements)
                for (std::size_t k = 0; k < r.count; ++k) put(out, "   &", signals[r.first + k].object, ",\n");
        std::fputs("   0\n};\n", out);
    }
    std::fputs("/* Runs of signals in table order whose values lie in elements of one\n"
               "   array: element 0's value, the bytes from one element to the next\n"
               "   (0: the run's signals have objects of their own, whose addresses\n"
               "   follow element 0 in vcd_address), how many signals, the value's type\n"
               "   (unsigned char, unsigned short, the 32-bit integer, long, the\n"
               "   complement of a long, a bit of a net word) and width; each signal's\n"
               "   element number in vcd_index */\n",
               out);
    std::fputs("static const struct vcd_run\n{\n   const void *base;\n   unsigned int step;\n"
               "   unsigned long count;\n   unsigned char type, width;\n}\n"
               "vcd_runs[VCD_RUNS+1] =\n{\n",
               out);
    std::vector<std::uint32_t> index;
    index.reserve(n);
    for (const SignalRun& r : runs) {
        const VcdSignal& s = signals[r.first];
        if (r.elements) {
            std::fprintf(out, "   {&%s[0]%s,sizeof %s[0],%zu,%d,%d},\n", s.object, s.member, s.object, r.count,
                         static_cast<int>(s.type), s.width);
            for (std::size_t k = 0; k < r.count; ++k)
                index.push_back(static_cast<std::uint32_t>(signals[r.first + k].index));
        } else {
            std::fprintf(out, "   {&vcd_address[%zu],0,%zu,%d,%d},\n", r.address, r.count, static_cast<int>(s.type),
                         s.width);
            for (std::size_t k = 0; k < r.count; ++k) index.push_back(static_cast<std::uint32_t>(k));
        }
    }
    std::fputs("   {0,0,0,0,0}\n};\n", out);
    std::fputs("static unsigned int vcd_index[VCD_SIGNALS+1];\n", out);
    write_number_decoder(out);
    write_number_text(out, "vcd_index_text", index);
    if (!symbols.empty()) {
        std::vector<std::uint32_t> differences(symbols.size());
        for (std::size_t k = 0; k < symbols.size(); ++k) differences[k] = symbols[k] - (k ? symbols[k - 1] : 0);
        write_number_text(out, "vcd_symbol_text", differences);
        std::fputs(runtime::vcd_symbols, out);
    }
    std::fputs("static const char vcd_header[] =\n", out);
    LiteralLines literals(out);
    HeaderWriter(signals, literals).write(program, top);
    literals.finish();
    std::fputs("   ;\n\n", out);
}

void write_sampler(std::FILE* out, bool lanes)
{
    std::fprintf(out,
                 "static void vcd_sample(void)\n"
                 "{\n"
                 "   static int decoded;\n"
                 "   int r;\n"
                 "   long i = 0;\n"
                 "   unsigned long k, v, mask;\n"
                 "   const struct vcd_run *s;\n"
                 "   const char *p;\n"
                 "\n"
                 "   if (!decoded)\n"
                 "   {\n"
                 "      text_numbers(vcd_index_text, vcd_index, VCD_SIGNALS, 0);\n"
                 "      decoded = 1;\n"
                 "   }\n"
                 "   for (r = 0 ; r < VCD_RUNS ; r++)\n"
                 "   {\n"
                 "      s = &vcd_runs[r];\n"
                 "      mask = s->width >= 32 ? 0xffffffffUL : (1UL << s->width) - 1;\n"
                 "      for (k = 0 ; k < s->count ; k++, i++)\n"
                 "      {\n"
                 "         p = s->step ? (const char *)s->base + (size_t)s->step * vcd_index[i]\n"
                 "                     : (const char *)((const void *const *)s->base)[vcd_index[i]];\n"
                 "         switch (s->type)\n"
                 "         {\n"
                 "         case 0: v = *(const unsigned char *)p; break;\n"
                 "         case 1: v = *(const unsigned short *)p; break;\n"
                 "         case 2: v = *(const unsigned %s *)p; break;\n"
                 "         case 3: v = *(const unsigned long *)p; break;\n"
                 "%s"
                 "         default: v = !*(const long *)p; break;\n"
                 "         }\n"
                 "         vcd_now[i] = v & mask;\n"
                 "         vcd_width[i] = s->width;\n"
                 "      }\n"
                 "   }\n"
                 "}\n\n",
                 word32(), lanes ? "         case 5: v = (unsigned long)(*(const uint64_t *)p >> vcd_lane) & 1; break;\n" : "");
}

}  // namespace

VcdSignal vcd_constant_signal(const char* name, int width, bool one)
{
    return {name, width, "vcd_constant", VcdType::uchar, one ? 1 : 0};
}

std::vector<const net*> vcd_nets(const network* nw)
{
    std::vector<const net*> nets;
    nets.reserve(nw->netlist.size());  // room not used is never touched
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
    append_code(code, index);
    return code;
}

std::string vcd_safe_name(std::string_view part)
{
    std::string out;
    append_safe_name(out, part);
    return out;
}

std::size_t vcd_header_comparisons()
{
    return name_comparisons;
}

std::string vcd_header(std::string_view program, std::string_view top, const std::vector<VcdSignal>& signals)
{
    std::string text;
    auto append = [&text](std::string_view piece) { text += piece; };
    HeaderWriter(signals, append).write(program, top);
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
