// The simulator's main program: main loops over the input vectors, getvec
// reads one line of hexadecimal fields into the primary inputs, putvec
// prints the primary outputs, xtoi converts one field.
#include "funcgen/fragments.h"
#include "funcgen/funcgen.h"
#include "model/conngbls.h"

namespace funcgen {
namespace {

void write_lines(std::FILE* out, std::initializer_list<const char*> lines)
{
    for (const char* line : lines) std::fputs(line, out);
}

void write_main(network* nw, std::FILE* out)
{
    write_lines(out, {"\n\nmain(argc,argv)\n", "int argc;\n", "char **argv;\n", "{\n", "   int goodvec;\n\n",
                      "   vcd_open(argc,argv);\n", "   goodvec = getvec(stdin,stdout);\n", "   while (goodvec)\n",
                      "   {\n"});
    if (!readonly) {
        std::fprintf(out, "      %s();\n", nw->cname.c_str());
        std::fputs("      if (vcd_file) vcd_dump();\n", out);
        if (!noprint) std::fputs("      putvec(stdout);\n", out);
    }
    write_lines(out, {"      goodvec = getvec(stdin,stdout);\n", "   }\n", "   vcd_close();\n", "}\n\n"});
}

void clear_vector(std::FILE* out, int n)
{
    std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n", n);
    write_lines(out, {"   {\n", "      ivec[i] = 0;\n", "   }\n"});
}

// Signed decimal, as the input masks are written.
int decimal_mask(int width) { return static_cast<int>(low_mask(width)); }

void write_getvec(network* nw, std::FILE* out)
{
    const int n = nw->input_count;
    write_lines(out, {"getvec(ifile,ofile)\n", "FILE *ifile;\n", "FILE *ofile;\n", "{\n", "   int i;\n",
                      "   char *cvp,*evp,tc;\n", "   static char buf[5000];\n"});
    std::fprintf(out, "   static int ivec[%d];\n", n);
    write_lines(out, {"\n", "   if (feof(ifile))\n", "   {\n", "      return 0;\n", "   }\n"});
    clear_vector(out, n);
    write_lines(out, {"   fgets(buf,5000,ifile);\n", "   if (feof(ifile))\n", "   {\n", "      return 0;\n", "   }\n",
                      "   if (buf[0]=='q'&&buf[1]=='u'&&buf[2]=='i'&&buf [3]=='t')\n", "   {\n", "      return 0;\n",
                      "   }\n", "   while (buf[0]=='*' || buf[0]=='\\n')\n", "   {\n", "      fputs(buf,ofile);\n",
                      "      fgets(buf,5000,ifile);\n", "      if (feof(ifile))\n", "      {\n", "\t return 0;\n",
                      "      }\n", "   }\n"});
    clear_vector(out, n);
    std::fputs("   cvp = buf;\n", out);
    std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n", n);
    write_lines(out, {"   {\n", "      while (*cvp == ' ' || *cvp == '\\t')\n", "      {\n", "\t cvp++;\n", "      }\n",
                      "      if (*cvp == '\\n' || *cvp == '\\0')\n", "      {\n", "\t break;\n", "      }\n",
                      "      evp = cvp;\n", "      while (*evp != ' ' && \n", "             *evp != '\\t' && \n",
                      "             *evp != '\\n' && \n", "             *evp != '\\0' && \n",
                      "             *evp != ',')\n", "      {\n", "\t evp++;\n", "      }\n", "      tc = *evp;\n",
                      "      *evp = '\\0';\n", "      ivec[i] = xtoi(cvp);\n", "      *evp = tc;\n",
                      "      cvp = evp;\n", "      while (*cvp == ' ' || *cvp == '\\t')\n", "      {\n",
                      "\t cvp++;\n", "      }\n", "      if (*cvp == ',')\n", "      {\n", "\t cvp++;\n", "      }\n",
                      "   }\n"});
    for (int k = 0; k < n; ++k) {
        const net* x = nw->inputs()[k];
        if (x->width == 32)
            std::fprintf(out, "   %s = ivec[%d];\n", x->cname.c_str(), k);
        else
            std::fprintf(out, "   %s = ivec[%d]&%d;\n", x->cname.c_str(), k, decimal_mask(x->width));
    }
    write_lines(out, {"   return 1;\n", "}\n\n"});
}

void write_putvec(network* nw, std::FILE* out)
{
    write_lines(out, {"putvec(ifile)\n", "FILE *ifile;\n", "{\n"});
    for (int k = 0; k < nw->output_count; ++k) {
        const net* y = nw->outputs()[k];
        int digits = (y->width + 3) / 4;
        const char* comma = k == 0 ? "" : ",";
        if (y->width == 32)
            std::fprintf(out, "   fprintf(ifile,\"%s%%%d.%dx\",%s);\n", comma, digits, digits, y->cname.c_str());
        else
            std::fprintf(out, "   fprintf(ifile,\"%s%%%d.%dx\",%s&%d);\n", comma, digits, digits, y->cname.c_str(),
                         decimal_mask(y->width));
    }
    write_lines(out, {"   putc('\\n',ifile);\n", "}\n\n"});
}

void write_xtoi(std::FILE* out)
{
    write_lines(out, {"xtoi(is)\n", "char *is;\n", "{\n", "   char *ws;\n", "   int rv;\n", "\n", "   rv = 0;\n",
                      "   for (ws=is ; *ws != '\\0' ; ws++)\n", "   {\n", "      rv <<=4;\n",
                      "      if (*ws >= '1' && *ws <= '9')\n", "      {\n", "\t rv += *ws - '0';\n", "      }\n",
                      "      else if (*ws >= 'a' && *ws <= 'f')\n", "      {\n", "\t rv += (*ws - 'a') + 10;\n",
                      "      }\n", "      else if (*ws >= 'A' && *ws <= 'F')\n", "      {\n",
                      "\t rv += (*ws - 'A') + 10;\n", "      }\n", "   }\n", "   return rv;\n", "}\n"});
}

}  // namespace

void genmain(network* nw, std::FILE* out)
{
    if (cktbad || !nw) return;
    write_waveform_support(nw, out);
    write_main(nw, out);
    write_getvec(nw, out);
    write_putvec(nw, out);
    write_xtoi(out);
}

}  // namespace funcgen
