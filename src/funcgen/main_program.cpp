// The simulator's main program: main loops over the input vectors, getvec
// reads one line of hexadecimal fields into the primary inputs, putvec
// prints the primary outputs, xtoi converts one field. getvec reads lines of
// any length through getvecline, which grows its buffer as a line needs.
#include "cgen/vectorcheck.h"
#include "funcgen/fragments.h"
#include "funcgen/funcgen.h"
#include "model/globals.h"

namespace funcgen {
namespace {

void write_lines(std::FILE* out, std::initializer_list<const char*> lines)
{
    for (const char* line : lines) std::fputs(line, out);
}

void write_main(network* nw, std::FILE* out, const CodeOptions& options)
{
    write_lines(out, {"\n\n#include <stdlib.h>\n\n", "int getvec(FILE *ifile,FILE *ofile);\n",
                      "void putvec(FILE *ifile);\n", "int xtoi(char *is);\n", "\nint main(int argc, char **argv)\n", "{\n",
                      "   int goodvec;\n\n", "   vcd_open(argc,argv);\n", "   goodvec = getvec(stdin,stdout);\n",
                      "   while (goodvec)\n", "   {\n"});
    if (!options.readonly) {
        std::fprintf(out, "      %s();\n", nw->cname.c_str());
        std::fputs("      if (vcd_file) vcd_dump();\n", out);
        if (!options.noprint) std::fputs("      putvec(stdout);\n", out);
    }
    write_lines(out, {"      goodvec = getvec(stdin,stdout);\n", "   }\n", "   vcd_close();\n", "   return 0;\n", "}\n\n"});
}

void clear_vector(std::FILE* out, int n)
{
    std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n", n);
    write_lines(out, {"   {\n", "      ivec[i] = 0;\n", "   }\n"});
}

// Signed decimal, as the input masks are written.
int decimal_mask(int width) { return static_cast<int>(low_mask(width)); }

// Reads one line, with its line end when it has one, into *buf, growing
// the buffer as needed; like fgets, it leaves end of file set on a line
// that the file ends without a line end.
void write_getvecline(std::FILE* out)
{
    write_lines(out, {"static void getvecline(char **buf,size_t *size,FILE *ifile)\n", "{\n", "   size_t used;\n",
                      "   int c;\n", "\n", "   used = 0;\n", "   for (;;)\n", "   {\n",
                      "      if (used + 2 > *size)\n", "      {\n", "\t *size = *size ? 2 * *size : 5000;\n",
                      "\t *buf = realloc(*buf,*size);\n", "\t if (*buf == NULL)\n", "\t {\n",
                      "\t    fputs(\"Out of memory reading a vector line\\n\",stderr);\n", "\t    exit(1);\n",
                      "\t }\n", "      }\n", "      c = getc(ifile);\n", "      if (c == EOF)\n", "      {\n",
                      "\t break;\n", "      }\n", "      (*buf)[used++] = (char)c;\n", "      if (c == '\\n')\n",
                      "      {\n", "\t break;\n", "      }\n", "   }\n", "   (*buf)[used] = '\\0';\n",
                      "   vchk_crlf(*buf,&used);\n", "}\n\n"});
}

void write_getvec(network* nw, std::FILE* out)
{
    const int n = nw->input_count;
    write_getvecline(out);
    write_lines(out, {"int getvec(FILE *ifile,FILE *ofile)\n", "{\n", "   int i;\n", "   char *cvp,*evp,tc;\n",
                      "   static char *buf;\n", "   static size_t size;\n"});
    std::fprintf(out, "   static int ivec[%d];\n", n);
    write_lines(out, {"\n", "   if (feof(ifile))\n", "   {\n", "      return 0;\n", "   }\n"});
    clear_vector(out, n);
    write_lines(out, {"   getvecline(&buf,&size,ifile);\n", "   if (feof(ifile))\n", "   {\n", "      return 0;\n", "   }\n",
                      "   if (buf[0]=='q'&&buf[1]=='u'&&buf[2]=='i'&&buf [3]=='t')\n", "   {\n", "      return 0;\n",
                      "   }\n", "   while (buf[0]=='*' || buf[0]=='\\n')\n", "   {\n", "      fputs(buf,ofile);\n",
                      "      getvecline(&buf,&size,ifile);\n", "      if (feof(ifile))\n", "      {\n", "\t return 0;\n",
                      "      }\n", "   }\n", "   vchk_line(buf);\n"});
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
    write_lines(out, {"void putvec(FILE *ifile)\n", "{\n"});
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
    write_lines(out, {"int xtoi(char *is)\n", "{\n", "   char *ws;\n", "   int rv;\n", "\n", "   rv = 0;\n",
                      "   for (ws=is ; *ws != '\\0' ; ws++)\n", "   {\n", "      rv <<=4;\n",
                      "      if (*ws >= '1' && *ws <= '9')\n", "      {\n", "\t rv += *ws - '0';\n", "      }\n",
                      "      else if (*ws >= 'a' && *ws <= 'f')\n", "      {\n", "\t rv += (*ws - 'a') + 10;\n",
                      "      }\n", "      else if (*ws >= 'A' && *ws <= 'F')\n", "      {\n",
                      "\t rv += (*ws - 'A') + 10;\n", "      }\n", "   }\n", "   return rv;\n", "}\n"});
}

}  // namespace

void write_main_program(network* nw, std::FILE* out, const CodeOptions& options)
{
    if (cktbad || !nw) return;
    cgen::write_vector_check(out, nw);
    write_waveform_support(nw, out);
    write_main(nw, out, options);
    write_getvec(nw, out);
    write_putvec(nw, out);
    write_xtoi(out);
}

}  // namespace funcgen
