#include "funcgen/subprograms/memory_code.h"
#include "funcgen/calls.h"

namespace funcgen {
namespace {

// Packs each word's inputs: an input is shifted by the total width of the
// inputs after it in its word.
void pack_code(network* nw, const std::vector<InputWord>& words, std::FILE* out)
{
    for (std::size_t w = 0; w < words.size(); ++w) {
        int shift = words[w].width;
        for (int i = words[w].first; i < words[w].first + words[w].count; ++i) {
            shift -= nw->inputs()[i]->width;
            std::fprintf(out, i == words[w].first ? "inbits%d =(__i%d<<%d);\n" : "inbits%d |=(__i%d<<%d);\n",
                         static_cast<int>(w), i, shift);
        }
    }
}

}  // namespace

std::string pla_function_head(network* nw, const std::string& name)
{
    std::vector<std::string> params;
    for (int i = 0; i < nw->input_count; ++i)
        params.push_back("unsigned " + std::string(pla_type(nw->inputs()[i]->width)) + " __i" + std::to_string(i));
    for (int o = 0; o < nw->output_count; ++o)
        params.push_back("unsigned " + std::string(pla_type(nw->outputs()[o]->width)) + " *__o" + std::to_string(o));
    return void_function_head(name, params);
}

// Every product line whose cared-for input bits all equal its pattern ORs
// its output values into the outputs. The two words of a line's entry are
// indexed from the line's start, which the loop then steps past.
void write_pla_function(network* nw, std::FILE* out)
{
    const std::string name = memory_function_name(nw);
    const char* id = name.c_str();
    const std::vector<InputWord> words = pack_inputs(nw);
    const int k = static_cast<int>(words.size());

    std::fprintf(out, "\n\n%s\n", pla_function_head(nw, name).c_str());
    std::fputs("{\nregister unsigned int", out);
    for (int w = 0; w < k; ++w) std::fprintf(out, " inbits%d,", w);
    std::fputs("wdln;\n", out);
    write_pla_table(nw, name, out, words);
    std::fputs("int *temp, *wdlnptr;\nstatic", out);
    write_rom_table(nw, name, out);
    pack_code(nw, words, out);
    for (int o = 0; o < nw->output_count; ++o) std::fprintf(out, "*__o%d = 0;\n", o);
    std::fprintf(out, "wdlnptr = (int *)__e_%s;\n", id);
    std::fprintf(out, "for (wdln=0; wdln<%d; wdln++)\n{\n", nw->gate_count);
    std::fputs("  temp =wdlnptr;\n", out);
    for (int w = 0; w < k; ++w)
        std::fprintf(out, "  if(((inbits%d^wdlnptr[%d])&wdlnptr[%d])==0)\n  {\n", w, 2 * w, 2 * w + 1);
    if (nw->output_count == 1)
        std::fprintf(out, "  *__o0 |= __d_%s[wdln];\n", id);
    else
        for (int o = 0; o < nw->output_count; ++o) std::fprintf(out, "  *__o%d |= __d_%s[wdln].e%d;\n", o, id, o);
    for (int w = 0; w < k; ++w) std::fputs("  }\n", out);
    std::fprintf(out, "  wdlnptr = temp + %d;\n}\n}", 2 * k);
}

}  // namespace funcgen
