#include "cgen/vectorcheck.h"

#include <string>

namespace cgen {
namespace {

const char* const check_text = R"C(
static const char *vchk_program = "simulator";
static long vchk_vector;              /* vector lines checked so far */
static long vchk_count[3], vchk_first[3];

static void vchk_start(const char *argv0)
{
   const char *slash = strrchr(argv0, '/');
   vchk_program = slash ? slash + 1 : argv0;
}

static void vchk_report(void)
{
   static const char *const what[3] = {
      "fewer fields than the inputs (missing ones read as 0)",
      "a character that is not a hexadecimal digit (read as the digit 0)",
      "a value wider than its input (its high bits dropped)"};
   int k;
   for (k = 0; k < 3; k++)
   {
      if (!vchk_count[k]) continue;
      fprintf(stderr, "%s: warning: %s: %ld vector line%s, the first is vector %ld (counting from 0)\n",
              vchk_program, what[k], vchk_count[k], vchk_count[k] == 1 ? "" : "s", vchk_first[k]);
   }
}

static void vchk_note(int kind)
{
   if (!vchk_count[0] && !vchk_count[1] && !vchk_count[2]) atexit(vchk_report);
   if (vchk_count[kind]++ == 0) vchk_first[kind] = vchk_vector;
}

/* Fields as the readers take them: blanks and tabs around, an optional
   comma after; only the fields of the inputs are checked. vchk_class
   gives a hex digit's bit length (0 to 4), 5 for any other character
   inside a field, 6 for a character that ends one. */
static void vchk_line(const char *p)
{
   int i = 0, odd = 0, wide = 0;
   /* The common line of fields 0 and 1 and single blanks takes the short
      loop (such a field fits any input); from the first field that
      differs on, the general one, after the rest of the last separator. */
   while (i < VCHK_INPUTS && vchk_class[(unsigned char)p[0]] <= 1 && (p[1] == ' ' || p[1] == '\0'))
   {
      i++;
      p += p[1] == ' ' ? 2 : 1;
   }
   if (i > 0)
   {
      while (*p == ' ' || *p == '\t') p++;
      if (*p == ',') p++;
   }
   for (; i < VCHK_INPUTS; i++)
   {
      int bits = 0, c;
      while (*p == ' ' || *p == '\t') p++;
      if (*p == '\0' || *p == '\n') break;
      while ((c = vchk_class[(unsigned char)*p]) < 6)
      {
         if (c == 5)
         {
            odd = 1;
            c = 0;
         }
         bits = bits ? bits + 4 : c;
         p++;
      }
      wide |= bits > vchk_width[i];
      while (*p == ' ' || *p == '\t') p++;
      if (*p == ',') p++;
   }
   if (i < VCHK_INPUTS) vchk_note(0);
   if (odd) vchk_note(1);
   if (wide) vchk_note(2);
   vchk_vector++;
}

static void vchk_crlf(char *line, size_t *len)
{
   if (*len > 0 && line[*len - 1] == '\n' && *len > 1 && line[*len - 2] == '\r')
   {
      line[*len - 2] = '\n';
      line[--*len] = '\0';
   }
   else if (*len > 0 && line[*len - 1] == '\r')
      line[--*len] = '\0';
}

static void vchk_refuse(const char *arg, const char *usage)
{
   if (strcmp(arg, "--slice") == 0 || strncmp(arg, "--slice=", 8) == 0)
      fprintf(stderr, "%s: --slice is an option of fault simulators (cktfunc -F)\n", vchk_program);
   else
      fprintf(stderr, "%s: unknown argument '%s'\n", vchk_program, arg);
   fprintf(stderr, "usage: %s %s\n", vchk_program, usage);
   exit(2);
}
)C";

// A character's class in vchk_class.
int char_class(int c)
{
    if (c == ' ' || c == '\t' || c == '\n' || c == '\0' || c == ',') return 6;
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (value < 0) return 5;
    int bits = 0;
    while (value >> bits) ++bits;
    return bits;
}

}  // namespace

void write_vector_check(std::FILE* out, network* nw)
{
    std::fputs("\n/* Checks of the vector lines: short lines, characters that are not hex\n"
               "   digits and values wider than their inputs, reported at the end */\n"
               "#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n",
               out);
    const int n = nw->input_count;
    std::fprintf(out, "#define VCHK_INPUTS %d\n", n);
    std::string widths;
    for (int k = 0; k < n; ++k) widths += std::to_string(nw->inputs()[k]->width) + ",";
    std::fprintf(out, "static const unsigned char vchk_width[VCHK_INPUTS + 1] = {%s0};\n", widths.c_str());
    std::string table = "static const unsigned char vchk_class[256] = {";
    for (int c = 0; c < 256; ++c) table += (c % 32 ? "," : c ? ",\n   " : "\n   ") + std::to_string(char_class(c));
    std::fprintf(out, "%s\n};\n", table.c_str());
    std::fputs(check_text, out);
}

}  // namespace cgen
