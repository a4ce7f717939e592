#include "eventgen/vecio.h"

namespace eventgen {
namespace {
const char* const end_of_input =
    "   if (feof(ifile))\n"
    "   {\n"
    "      return 0;\n"
    "   }\n";
}  // namespace

void write_getvec(int n, std::FILE* out)
{
    std::fputs("getvec(ifile,ofile)\n"
               "FILE *ifile;\n"
               "FILE *ofile;\n"
               "{\n"
               "   int i;\n"
               "   char *cvp,*evp,tc;\n"
               "   static char buf[5000];\n"
               "\n",
               out);
    std::fputs(end_of_input, out);
    std::fputs("   fgets(buf,5000,ifile);\n", out);
    std::fputs(end_of_input, out);
    std::fputs("   if (buf[0]=='q'&&buf[1]=='u'&&buf[2]=='i'&&buf [3]=='t')\n"
               "   {\n"
               "      return 0;\n"
               "   }\n"
               "   while (buf[0]=='*' || buf[0]=='\\n')\n"
               "   {\n"
               "      fputs(buf,ofile);\n"
               "      fgets(buf,5000,ifile);\n"
               "      if (feof(ifile))\n"
               "      {\n"
               "\t return 0;\n"
               "      }\n"
               "   }\n",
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
    std::fputs("putvec(ifile)\n"
               "FILE *ifile;\n"
               "{\n"
               "   int i;\n\n",
               out);
    if (n > 2) {
        std::fprintf(out, "   for (i=0 ; i<%d ; i++)\n   {\n", n - 1);
        std::fputs("      fprintf(ifile,\"%x\",Outputs[i]->Gate);\n", out);
        std::fputs("      putc(',',ifile);\n   }\n", out);
    } else if (n == 2) {
        std::fputs("   fprintf(ifile,\"%x\",Outputs[0]->Gate);\n", out);
        std::fputs("   putc(',',ifile);\n", out);
    }
    std::fprintf(out, "   fprintf(ifile,\"%%x\",Outputs[%d]->Gate);\n", n - 1);
    std::fputs("   putc('\\n',ifile);\n", out);
    std::fputs("}\n\n", out);
}

void write_xtoi(std::FILE* out)
{
    std::fputs("xtoi(is)\n"
               "char *is;\n"
               "{\n"
               "   char *ws;\n"
               "   int rv;\n"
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
               "   return rv;\n"
               "}\n",
               out);
}
}  // namespace eventgen
