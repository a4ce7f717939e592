#include "testgen/patterns.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testgen {
namespace {

std::string bits(const Vector& v, std::size_t first, std::size_t count)
{
    std::string text;
    for (std::size_t i = first; i < first + count; ++i) text += v[i] ? '1' : '0';
    return text;
}

std::string quoted_list(const std::vector<std::string>& names, const char* separator)
{
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : separator) + ("\"" + n + "\"");
    return text;
}

// STIL expected values: L and H for 0 and 1.
std::string expect(const std::string& bits01)
{
    std::string text = bits01;
    for (char& ch : text) ch = ch == '1' ? 'H' : 'L';
    return text;
}

}  // namespace

std::vector<Vector> expected_outputs(const Circuit& c, const std::vector<Vector>& vectors)
{
    std::vector<Vector> result;
    FaultSimulator sim(c);
    for (std::size_t base = 0; base < vectors.size(); base += 64) {
        sim.load(vectors, base);
        for (std::size_t k = 0; k < 64 && base + k < vectors.size(); ++k) {
            Vector out;
            for (int n : c.outputs) out.push_back(static_cast<char>(sim.good_value(n) >> k & 1));
            result.push_back(out);
        }
    }
    return result;
}

void write_vectors(std::FILE* out, const PatternNames& names, const std::vector<Vector>& vectors)
{
    std::fprintf(out, "* test vectors of %s: %s\n* inputs:", names.circuit.c_str(), names.how.c_str());
    for (const std::string& n : names.inputs) std::fprintf(out, " %s", n.c_str());
    std::fputc('\n', out);
    for (const Vector& v : vectors) {
        for (std::size_t i = 0; i < names.inputs.size(); ++i) std::fprintf(out, "%s%d", i ? " " : "", v[i]);
        std::fputc('\n', out);
    }
}

void write_scan_patterns(std::FILE* out, const PatternNames& names, const Circuit& c, const std::vector<Vector>& vectors)
{
    std::fprintf(out, "* full-scan patterns of %s: %s\n", names.circuit.c_str(), names.how.c_str());
    std::fputs("* scan chain, scan-in first:", out);
    for (const std::string& n : names.flipflops) std::fprintf(out, " %s", n.c_str());
    std::fputs("\n* inputs:", out);
    for (const std::string& n : names.inputs) std::fprintf(out, " %s", n.c_str());
    std::fputs("\n* outputs:", out);
    for (const std::string& n : names.outputs) std::fprintf(out, " %s", n.c_str());
    std::fputs("\n* pattern scan-in inputs outputs scan-out\n", out);
    std::vector<Vector> expected = expected_outputs(c, vectors);
    std::size_t pi = c.primary_inputs, po = c.primary_outputs, ff = c.states();
    for (std::size_t p = 0; p < vectors.size(); ++p)
        std::fprintf(out, "%zu %s %s %s %s\n", p, bits(vectors[p], pi, ff).c_str(), bits(vectors[p], 0, pi).c_str(),
                     bits(expected[p], 0, po).c_str(), bits(expected[p], po, ff).c_str());
}

void write_stil(std::FILE* out, const PatternNames& names, const Circuit& c, const std::vector<Vector>& vectors)
{
    std::size_t pi = c.primary_inputs, po = c.primary_outputs, ff = c.states();
    std::fprintf(out, "STIL 1.0;\n\nHeader {\n   Title \"%s\";\n   Source \"%s\";\n}\n\nSignals {\n",
                 names.circuit.c_str(), names.how.c_str());
    for (const std::string& n : names.inputs) std::fprintf(out, "   \"%s\" In;\n", n.c_str());
    for (const std::string& n : names.outputs) std::fprintf(out, "   \"%s\" Out;\n", n.c_str());
    if (ff) std::fputs("   \"scan_in\" In { ScanIn; }\n   \"scan_out\" Out { ScanOut; }\n   \"scan_enable\" In;\n", out);
    std::fprintf(out, "}\n\nSignalGroups {\n   \"_pi\" = '%s';\n   \"_po\" = '%s';\n}\n\n",
                 quoted_list(names.inputs, " + ").c_str(), quoted_list(names.outputs, " + ").c_str());
    if (ff)
        std::fprintf(out, "ScanStructures {\n   ScanChain \"chain1\" {\n      ScanLength %zu;\n      ScanIn \"scan_in\";\n"
                          "      ScanOut \"scan_out\";\n      ScanCells %s;\n   }\n}\n\n",
                     ff, quoted_list(names.flipflops, " ").c_str());
    std::fputs("Timing {\n   WaveformTable \"_default_WFT_\" {\n      Period '100ns';\n      Waveforms {\n"
               "         \"_pi\" { 01 { '0ns' D/U; } }\n         \"_po\" { LHX { '0ns' Z; '40ns' L/H/X; } }\n",
               out);
    if (ff)
        std::fputs("         \"scan_in\" { 01 { '0ns' D/U; } }\n         \"scan_out\" { LHX { '0ns' Z; '40ns' L/H/X; } }\n"
                   "         \"scan_enable\" { 01 { '0ns' D/U; } }\n",
                   out);
    std::fputs("      }\n   }\n}\n\nPatternBurst \"_burst_\" {\n   PatList { \"_pattern_\"; }\n}\n\n"
               "PatternExec {\n   PatternBurst \"_burst_\";\n}\n\n",
               out);
    if (ff)
        std::fputs("Procedures {\n   \"load_unload\" {\n      W \"_default_WFT_\";\n      V { \"scan_enable\" = 1; }\n"
                   "      Shift { V { \"scan_in\" = #; \"scan_out\" = #; } }\n   }\n}\n\n",
                   out);
    std::fputs("Pattern \"_pattern_\" {\n   W \"_default_WFT_\";\n", out);
    std::vector<Vector> expected = expected_outputs(c, vectors);
    std::string unload;
    for (std::size_t p = 0; p < vectors.size(); ++p) {
        std::fprintf(out, "   \"pattern %zu\":\n", p);
        if (ff) {
            std::string load = bits(vectors[p], pi, ff);
            std::fprintf(out, "   Call \"load_unload\" { %s\"scan_in\" = %s; }\n",
                         unload.empty() ? "" : ("\"scan_out\" = " + unload + "; ").c_str(), load.c_str());
            std::fputs("   V { \"scan_enable\" = 0; }\n", out);
        }
        std::fprintf(out, "   V { \"_pi\" = %s; \"_po\" = %s; }\n", bits(vectors[p], 0, pi).c_str(),
                     expect(bits(expected[p], 0, po)).c_str());
        if (ff) unload = expect(bits(expected[p], po, ff));
    }
    if (ff && !unload.empty()) std::fprintf(out, "   Call \"load_unload\" { \"scan_out\" = %s; }\n", unload.c_str());
    std::fputs("}\n", out);
}

bool read_vectors(const std::string& file, const Circuit& c, std::vector<Vector>& vectors)
{
    std::ifstream in(file);
    if (!in) return false;
    std::size_t pi = c.primary_inputs, ff = c.states();
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '*') continue;
        if (line.rfind("quit", 0) == 0) break;
        std::istringstream fields(line);
        Vector v(c.inputs.size(), 0);
        if (ff) {
            // pattern number, scan-in state, inputs
            std::string number, state, inputs;
            fields >> number >> state >> inputs;
            if (state.size() != ff || inputs.size() != pi) return false;
            for (std::size_t i = 0; i < pi; ++i) v[i] = inputs[i] == '1';
            for (std::size_t s = 0; s < ff; ++s) v[pi + s] = state[s] == '1';
        } else {
            std::string field;
            for (std::size_t i = 0; i < pi && fields >> field; ++i) v[i] = (std::strtoul(field.c_str(), nullptr, 16) & 1) != 0;
        }
        vectors.push_back(v);
    }
    return true;
}

}  // namespace testgen
