#include "stimulus/stimulus.h"
#include "model/dictionary.h"

namespace {

void write_structure(std::FILE* out)
{
    std::fputs("\ntypedef struct dicte\n", out);
    std::fputs("{\n", out);
    std::fputs("   struct dicte *next;\n", out);
    std::fputs("   char *name;\n", out);
    std::fputs("   int type;\n", out);
    std::fputs("   int *value;\n", out);
    std::fputs("   int width;\n", out);
    std::fputs("   int level;\n", out);
    std::fputs("}\n", out);
    std::fputs("DICTE;\n\n", out);
}

}  // namespace

void write_dictionary(std::FILE* out, network* top)
{
    dict_unlink_nets_and_gates();
    link_network_names(top);
    write_structure(out);
    std::string heads[DICT_BUCKETS];
    for (int b = 0; b < DICT_BUCKETS; ++b) heads[b] = write_dictionary_entries(dict_bucket_head(b), out);
    std::fputs("DICTE *dictionary[256] =\n{\n", out);
    for (const std::string& head : heads) {
        if (head.empty())
            std::fputs("   NULL,\n", out);
        else
            std::fprintf(out, "   &%s,\n", head.c_str());
    }
    std::fputs("};\n\n", out);
}
