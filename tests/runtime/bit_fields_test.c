/* The one-pass readers of one-bit vector lines (vin_bits, through
   vin_checked_fields) against the checks and the general reader: the same
   values and the same warnings on every line, and the one pass taken only
   on lines of the plain form. Nine inputs, so that lines cross the reader's
   four-field steps. */
#define VCHK_INPUTS 9
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 1, 1, 1, 1, 1, 1, 1, 4, 0};
#include "vector_check.c"
#include "vector_io.c"

#include "harness.h"

struct line_case
{
   const char *what, *line;
   int plain;  /* whether the one pass takes it */
};

static const struct line_case cases[] = {
   {"plain", "1 0 1 1 0 0 1 0 1", 1},
   {"a blank after the last field", "0 0 0 0 0 0 0 0 1 ", 1},
   {"more fields after the inputs'", "1 1 1 1 1 1 1 1 1 f 77", 1},
   {"a digit 2 in the first four", "1 2 1 1 0 0 1 0 1", 0},
   {"a digit 2 in the last field", "1 0 1 1 0 0 1 0 2", 0},
   {"two blanks", "1 0  1 1 0 0 1 0 1", 0},
   {"a tab", "1 0\t1 1 0 0 1 0 1", 0},
   {"commas", "1,0,1,1,0,0,1,0,1", 0},
   {"a missing field", "1 0 1 1 0 0 1 0", 0},
   {"a two-digit field", "1 0 1 10 0 0 1 0 1", 0},
   {"a letter glued to the last field", "1 0 1 1 0 0 1 0 1x", 0},
   {"a character that is no digit", "1 0 1 1 z 0 1 0 1", 0},
   {"a wide value in the first field", "3 0 1 1 0 0 1 0 1", 0},
   {"leading blank", " 1 0 1 1 0 0 1 0 1", 0},
   {"empty", "", 0},
};

/* vin_bit_row against vin_bits on lines of 1 to 140 one-bit fields (across
   its eight-field steps and its 64-bit words), plain, with a blank at the
   end, and with one character changed or the line cut short: the same
   lines taken and counted, the same bits. */
static void rows_match_fields(void)
{
   static const char spoil[] = {'2', 'x', '\t', ',', ' ', '1', '\0'};
   char line[300];
   uint32_t values[140];
   uint64_t row[3];
   unsigned seed = 12345;
   int n, trial, i;
   for (n = 1; n <= 140; n++)
      for (trial = 0; trial < 40; trial++)
      {
         size_t len = 2 * (size_t)n - 1 + (size_t)(trial & 1);
         int took_fields, took_row;
         for (i = 0; i < n; i++)
         {
            seed = seed * 1103515245u + 12345u;
            line[2 * i] = (char)('0' + (seed >> 16 & 1));
            line[2 * i + 1] = ' ';
         }
         line[len] = '\0';
         if (trial >= 2)
         {
            size_t at;
            seed = seed * 1103515245u + 12345u;
            at = (seed >> 8) % len;
            line[at] = spoil[(seed >> 4) % sizeof spoil];
            if (line[at] == '\0') len = at;
         }
         vchk_vector = 0;
         took_fields = vin_bits(line, len, values, n);
         took_row = vin_bit_row(line, len, row, n);
         if (took_fields != took_row) fprintf(stderr, "%d fields, \"%s\": vin_bits %d, vin_bit_row %d\n", n, line, took_fields, took_row);
         CHECK(took_fields == took_row);
         CHECK(vchk_vector == took_fields + took_row);
         if (took_fields && took_row)
            for (i = 0; i < n; i++) CHECK(((row[i >> 6] >> (i & 63)) & 1) == values[i]);
      }
}

int main(void)
{
   size_t k;
   for (k = 0; k < sizeof cases / sizeof cases[0]; k++)
   {
      const struct line_case *c = &cases[k];
      uint32_t want[VCHK_INPUTS], got[VCHK_INPUTS];
      long want_count[3], want_vector;
      size_t len = strlen(c->line);
      int i, took;
      memset(vchk_count, 0, sizeof vchk_count);
      vchk_vector = 0;
      vchk_line(c->line);
      vin_fields(c->line, want, VCHK_INPUTS);
      memcpy(want_count, vchk_count, sizeof want_count);
      want_vector = vchk_vector;
      memset(vchk_count, 0, sizeof vchk_count);
      vchk_vector = 0;
      memset(got, 0xff, sizeof got);
      took = vin_bits(c->line, len, got, VCHK_INPUTS);
      if (took != c->plain) fprintf(stderr, "%s: the one pass %s\n", c->what, took ? "took it" : "did not take it");
      CHECK(took == c->plain);
      if (!took) CHECK(vchk_vector == 0);  /* not counted: the checks count it */
      memset(vchk_count, 0, sizeof vchk_count);
      vchk_vector = 0;
      vin_checked_fields(c->line, len, got, VCHK_INPUTS);
      for (i = 0; i < VCHK_INPUTS; i++) CHECK(got[i] == want[i]);
      CHECK(memcmp(want_count, vchk_count, sizeof want_count) == 0);
      CHECK(vchk_vector == want_vector);
   }
   rows_match_fields();
   memset(vchk_count, 0, sizeof vchk_count);  /* the flawed lines were meant */
   (void)vchk_refuse;
   (void)vchk_start;
   (void)vin_more;
   (void)check_text;
   return finish_tests("bit_fields_test");
}
