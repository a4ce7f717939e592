#include "funcgen/subprograms/memory_code.h"

namespace funcgen {

// One output: a plain array, eight words to a line. Several: an array of
// structs with one member e<o> per output.
void write_rom_table(network* nw, const std::string& name, std::FILE* out)
{
    const int n = nw->gate_count;
    const char* id = name.c_str();
    if (nw->output_count == 1) {
        std::fprintf(out, "\n\nunsigned %s", rom_type(nw->outputs()[0]->width));
        std::fprintf(out, " __d_%s[%d] = {", id, n);
        for (int i = 0; i < n; ++i) {
            if (i % 8 == 0 && i != n - 1) std::fputs("\n   ", out);
            std::fprintf(out, "0x%s, ", value_digits(nw, nw->gatelist[i], 0).c_str());
        }
        std::fputs("\n};\n", out);
        return;
    }
    std::fputs("\n\nstruct\n{\n", out);
    for (int o = 0; o < nw->output_count; ++o)
        std::fprintf(out, "   unsigned %s e%d;\n", rom_type(nw->outputs()[o]->width), o);
    std::fprintf(out, "}\n__d_%s[%d] = {\n", id, n);
    for (const gate* word : nw->gatelist) {
        std::fputs("   { ", out);
        for (int o = 0; o < word->output_count; ++o)
            std::fprintf(out, "0x%s, ", value_digits(nw, word, o).c_str());
        std::fputs("   },\n", out);
    }
    std::fputs("};\n", out);
}

}  // namespace funcgen
