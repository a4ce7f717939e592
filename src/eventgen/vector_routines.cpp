#include "eventgen/vector_routines.h"

namespace eventgen {
namespace {
const char* const end_of_input =
    "   if (feof(ifile))\n"
    "   {\n"
    "      return 0;\n"
    "   }\n";
}  // namespace

void write_vector_prototypes(std::FILE* out)
{
    std::fputs("\n\nint getvec(FILE *ifile, FILE *ofile);\n"
               "void putvec(FILE *ifile);\n"
               "int xtoi(char *is);\n",
               out);
}

void write_line_reader(std::FILE* out)
{
    // Reads like fgets with an unbounded buffer: up to and including the
    // newline, or to the end of input, which then leaves feof set.
    std::fputs("/* Reads one line of any length, its newline included, into a buffer\n"
               "   that grows as needed, and returns the buffer */\n"
               "static char *getline_any(FILE *ifile)\n"
               "{\n"
               "   static char *buf = 0;\n"
               "   static size_t size = 0;\n"
               "   size_t len = 0;\n"
               "   int c;\n"
               "\n"
               "   do\n"
               "   {\n"
               "      if (len + 2 > size)\n"
               "      {\n"
               "         size = size ? 2 * size : 4096;\n"
               "         buf = realloc(buf, size);\n"
               "         if (buf == 0)\n"
               "         {\n"
               "            fputs(\"Out of memory reading a vector line\\n\", stderr);\n"
               "            exit(1);\n"
               "         }\n"
               "      }\n"
               "      c = getc(ifile);\n"
               "      if (c != EOF)\n"
               "      {\n"
               "         buf[len++] = (char)c;\n"
               "      }\n"
               "   }\n"
               "   while (c != EOF && c != '\\n');\n"
               "   buf[len] = '\\0';\n"
               "   vchk_crlf(buf, &len);\n"
               "   return buf;\n"
               "}\n\n",
               out);
}

void write_getvec(int n, std::FILE* out)
{
    std::fputs("int getvec(FILE *ifile, FILE *ofile)\n"
               "{\n"
               "   int i;\n"
               "   char *cvp,*evp,tc;\n"
               "   char *buf;\n"
               "\n",
               out);
    std::fputs(end_of_input, out);
    std::fputs("   buf = getline_any(ifile);\n", out);
    std::fputs(end_of_input, out);
    std::fputs("   if (buf[0]=='q'&&buf[1]=='u'&&buf[2]=='i'&&buf [3]=='t')\n"
               "   {\n"
               "      return 0;\n"
               "   }\n"
               "   while (buf[0]=='*' || buf[0]=='\\n')\n"
               "   {\n"
               "      fputs(buf,ofile);\n"
               "      buf = getline_any(ifile);\n"
               "      if (feof(ifile))\n"
               "      {\n"
               "\t return 0;\n"
               "      }\n"
               "   }\n"
               "   vchk_line(buf);\n",
               out);
    std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n", n);
    std::fputs("   {\n"
               "      New[i] = 0;\n"
               "   }\n"
               "   cvp = buf;\n",
               out);
    std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n", n);
    std::fputs("   {\n"
               "      while (*cvp == ' ' || *cvp == '\\t')\n"
               "      {\n"
               "\t cvp++;\n"
               "      }\n"
               "      if (*cvp == '\\n' || *cvp == '\\0')\n"
               "      {\n"
               "\t break;\n"
               "      }\n"
               "      evp = cvp;\n"
               "      while (*evp != ' ' && \n"
               "             *evp != '\\t' && \n"
               "             *evp != '\\n' && \n"
               "             *evp != '\\0' && \n"
               "             *evp != ',')\n"
               "      {\n"
               "\t evp++;\n"
               "      }\n"
               "      tc = *evp;\n"
               "      *evp = '\\0';\n"
               "      New[i] = xtoi(cvp);\n"
               "      *evp = tc;\n"
               "      cvp = evp;\n"
               "      while (*cvp == ' ' || *cvp == '\\t')\n"
               "      {\n"
               "\t cvp++;\n"
               "      }\n"
               "      if (*cvp == ',')\n"
               "      {\n"
               "\t cvp++;\n"
               "      }\n"
               "   }\n"
               "   return 1;\n"
               "}\n\n",
               out);
}

void write_putvec(int n, std::FILE* out)
{
    std::fputs("void putvec(FILE *ifile)\n"
               "{\n"
               "   int i;\n\n",
               out);
    if (n > 2) {
        std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n   {\n", n - 1);
        std::fputs("      fprintf(ifile,\"%lx\",(unsigned long)Outputs[i]->Gate);\n", out);
        std::fputs("      putc(',',ifile);\n   }\n", out);
    } else if (n == 2) {
        std::fputs("   fprintf(ifile,\"%lx\",(unsigned long)Outputs[0]->Gate);\n", out);
        std::fputs("   putc(',',ifile);\n", out);
    }
    std::fprintf(out, "   fprintf(ifile,\"%%lx\",(unsigned long)Outputs[%d]->Gate);\n", n - 1);
    std::fputs("   putc('\\n',ifile);\n", out);
    std::fputs("}\n\n", out);
}

void write_xtoi(std::FILE* out)
{
    // The value is built unsigned, so long fields wrap round instead of
    // overflowing, and is returned as the int it was.
    std::fputs("int xtoi(char *is)\n"
               "{\n"
               "   char *ws;\n"
               "   unsigned int rv;\n"
               "\n"
               "   rv = 0;\n"
               "   for (ws=is ; *ws != '\\0' ; ws++)\n"
               "   {\n"
               "      rv <<=4;\n"
               "      if (*ws >= '1' && *ws <= '9')\n"
               "      {\n"
               "\t rv += *ws - '0';\n"
               "      }\n"
               "      else if (*ws >= 'a' && *ws <= 'f')\n"
               "      {\n"
               "\t rv += (*ws - 'a') + 10;\n"
               "      }\n"
               "      else if (*ws >= 'A' && *ws <= 'F')\n"
               "      {\n"
               "\t rv += (*ws - 'A') + 10;\n"
               "      }\n"
               "   }\n"
               "   return (int)rv;\n"
               "}\n",
               out);
}
}  // namespace eventgen
