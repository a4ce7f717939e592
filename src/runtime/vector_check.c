/* Checks of the vector lines a simulator reads: lines with fewer fields
   than inputs, characters that are not hexadecimal digits, values wider
   than their input. Each kind is counted and reported once, at exit, with
   the first vector that shows it; the values read do not change.

   Needs from the generated part, between the two sections:
     VCHK_INPUTS    the number of primary inputs
     vchk_width[]   each input's width in bits (VCHK_INPUTS + 1 entries)
   Provides: vchk_start (names the program in messages), vchk_line (checks
   one vector line), vchk_crlf (takes a CR off a line end), vchk_refuse
   (refuses an unknown argument), vchk_program. */
#define CKT_RUNTIME_VECTOR_CHECK 1

/* @text vector_check_head */

/* Checks of the vector lines: short lines, characters that are not hex
   digits and values wider than their inputs, reported at the end */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* @end */

#ifndef VCHK_INPUTS
#error "vector_check.c needs VCHK_INPUTS and vchk_width[] defined before this point"
#endif

/* @text vector_check */
static const unsigned char vchk_class[256] = {
   6,5,5,5,5,5,5,5,5,6,6,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
   6,5,5,5,5,5,5,5,5,5,5,5,6,5,5,5,0,1,2,2,3,3,3,3,4,4,5,5,5,5,5,5,
   5,4,4,4,4,4,4,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
   5,4,4,4,4,4,4,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
   5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
   5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
   5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
   5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5
};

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
/* @end */
