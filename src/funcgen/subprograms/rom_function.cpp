#include "funcgen/subprograms/memory_code.h"
#include "cgen/ctext.h"
#include "funcgen/calls.h"
#include "statemachine/netname.h"

namespace funcgen {

std::string rom_function_head(network* nw, const std::string& name)
{
    std::vector<std::string> params{"unsigned " +
                                    std::string(rom_type(nw->input_count > 0 ? nw->inputs()[0]->width : 1)) + " __i"};
    for (int o = 0; o < nw->output_count; ++o)
        params.push_back("unsigned " + std::string(rom_type(nw->outputs()[o]->width)) + " *__o" + std::to_string(o));
    return void_function_head(name, params);
}

// The ROM function reads the addressed word into its outputs; an address
// beyond the table is reported at run time and reads word 0.
void write_rom_function(network* nw, std::FILE* out)
{
    const std::string name = memory_function_name(nw);
    const char* id = name.c_str();
    write_rom_table(nw, name, out);
    std::fprintf(out, "\n\n%s\n", rom_function_head(nw, name).c_str());
    std::fprintf(out, "{\n   unsigned %s __x;\n\n", cgen::word32());
    std::fprintf(out, "    if (__i >= %d)\n   {\n", nw->gate_count);
    std::fprintf(out, "      fprintf(stderr,\"invalid address %%d in %s ROM\\n\",__i);\n",
                 cgen::format_text(audit_name(nw)).c_str());
    std::fputs("      __x = 0;\n   }\n   else\n   {\n      __x = __i;\n   }\n", out);
    if (nw->output_count == 1)
        std::fprintf(out, "   *__o0 = __d_%s[__x];\n", id);
    else
        for (int o = 0; o < nw->output_count; ++o) std::fprintf(out, "   *__o%d = __d_%s[__x].e%d;\n", o, id, o);
    std::fputs("}\n", out);
}

}  // namespace funcgen
