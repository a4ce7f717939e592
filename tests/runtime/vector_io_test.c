/* The vector reader and printer on their own: the rules the standard main
   programs follow, checked on edge cases of the input format. */
#define VCHK_INPUTS 3
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 4, 32, 0};
#include "vector_check.c"
#include "vector_io.c"
#include "print_hex.c"

#include "harness.h"

/* A main program's loop: every vector's three fields printed as "%lx".
   `len` 0 reads `input` up to its end. */
static char *run_reader(const char *input, size_t len)
{
   uint32_t values[VCHK_INPUTS];
   size_t n;
   if (!len) len = strlen(input);
   vin_len = vin_pos = 0;
   vin_first = 1;
   feed(input, len);
   capture();
   for (;;)
   {
      int i;
      char *line = vin_next(&n);
      if (!line)
      {
         if (!vin_more()) break;
         continue;
      }
      i = vin_kind(line, n);
      if (i == VIN_QUIT) break;
      if (i == VIN_ECHO)
      {
         vout_echo(line, n);
         continue;
      }
      vin_fields(line, values, VCHK_INPUTS);
      for (i = 0; i < VCHK_INPUTS; i++) vout_lx(values[i], i + 1 < VCHK_INPUTS ? ',' : '\n');
   }
   vout_flush();
   return captured_text();
}

struct reader_case
{
   const char *what, *input;
   size_t len;  /* 0: up to the string's end */
   const char *want;
};

static const struct reader_case cases[] = {
   {"single blanks", "1 0 f\n", 0, "1,0,f\n"},
   {"commas", "1,0,f\n", 0, "1,0,f\n"},
   {"tabs and blanks mixed", "1\t0 \t f\n", 0, "1,0,f\n"},
   {"blanks around commas", "  1 ,  a , 10 ,\n", 0, "1,a,10\n"},
   {"empty field between commas", "1,,f\n", 0, "1,0,f\n"},
   {"short fields then a long one", "1 0 10\n", 0, "1,0,10\n"},
   {"extra fields ignored", "1 1 1 1 1\n", 0, "1,1,1\n"},
   {"missing fields read as 0", "1\n", 0, "1,0,0\n"},
   {"other characters as digit 0", "1 g 2x\n", 0, "1,0,20\n"},
   {"upper-case digits", "A BC DEF\n", 0, "a,bc,def\n"},
   {"values keep their low 32 bits", "ffffffff 123456789 0\n", 0, "ffffffff,23456789,0\n"},
   {"comment and empty lines echoed in place", "* hi\n\n1 1 1\n*\n", 0, "* hi\n\n1,1,1\n*\n"},
   {"quit as the first line", "quit\n1 1 1\n", 0, ""},
   {"quit after a vector", "1 1 1\nquit\n0 0 0\n", 0, "1,1,1\n"},
   {"quit with more on its line", "1 1 1\nquitting\n0 0 0\n", 0, "1,1,1\n"},
   {"quit after a comment is a vector", "* c\nquit\n", 0, "* c\n0,0,0\n"},
   {"a comment line up to its zero byte", "* a\0b\n1 0 0\n", 12, "* a1,0,0\n"},
   {"CR LF line ends", "1 0 f\r\n* x\r\n\r\n", 0, "1,0,f\n* x\n\n"},
   {"a last line without a line end is not used", "1 0 0\n0 1 1", 0, "1,0,0\n"},
   {"empty input", "", 0, ""},
};

static void check_long_lines(void)
{
   /* A comment line and a vector line of 200 kB each. */
   const size_t big = 200000;
   char *input = (char *)malloc(2 * big + 64), *want = (char *)malloc(big + 64), *got;
   size_t n = 0;
   input[n++] = '*';
   memset(input + n, 'x', big);
   n += big;
   input[n++] = '\n';
   memset(input + n, ' ', big);
   n += big;
   memcpy(input + n, "7 8 9\n", 6);
   n += 6;
   want[0] = '*';
   memset(want + 1, 'x', big);
   strcpy(want + 1 + big, "\n7,8,9\n");
   got = run_reader(input, n);
   CHECK(strlen(got) == big + 8);
   CHECK(strcmp(got, want) == 0);
   free(got);
   free(input);
   free(want);
}

/* The checks count each kind of mistake and remember the first vector. */
static void check_warnings(void)
{
   vchk_vector = 0;
   memset(vchk_count, 0, sizeof vchk_count);
   char *got = run_reader("1 0 0\n1\n0 0 0\n1 q 0\n3 0 0\n2 10 0\n", 0);
   check_text("vectors with mistakes", got, "1,0,0\n1,0,0\n0,0,0\n1,0,0\n3,0,0\n2,10,0\n");
   free(got);
   CHECK(vchk_count[0] == 1 && vchk_first[0] == 1);
   CHECK(vchk_count[1] == 1 && vchk_first[1] == 3);
   CHECK(vchk_count[2] == 2 && vchk_first[2] == 4);
   /* the report at exit is not wanted here */
   memset(vchk_count, 0, sizeof vchk_count);
}

static void check_printers(void)
{
   char digits[8];
   vout_len = 0;
   vout_lx(0, ',');
   vout_lx(0x1f, ',');
   vout_lx(~0UL, '\n');
   CHECK(vout_len == 2 + 3 + 2 * sizeof(unsigned long) + 1);
   CHECK(memcmp(vout_buf, "0,1f,ffff", 9) == 0);
   vout_len = 0;
   vout_hex(digits, 0x1f, 4);
   CHECK(memcmp(digits, "001f", 4) == 0);
   vout_hex(digits, 0xabcdef12, 8);
   CHECK(memcmp(digits, "abcdef12", 8) == 0);
}

static void check_crlf(void)
{
   char a[] = "1 0\r\n", b[] = "1 0\r", c[] = "\r", d[] = "1\r0\n";
   size_t n = 5;
   vchk_crlf(a, &n);
   CHECK(n == 4 && strcmp(a, "1 0\n") == 0);
   n = 4;
   vchk_crlf(b, &n);
   CHECK(n == 3 && strcmp(b, "1 0") == 0);
   n = 1;
   vchk_crlf(c, &n);
   CHECK(n == 0 && c[0] == '\0');
   n = 4;
   vchk_crlf(d, &n);
   CHECK(n == 4 && strcmp(d, "1\r0\n") == 0);
}

static void refuse(const void *arg)
{
   vchk_refuse((const char *)arg, "[--vcd FILE] < VECTORS");
}

/* An unknown argument ends the run with a usage line and status 2; a
   misspelt --slice is named as the fault simulators' option. */
static void check_refusals(void)
{
   char err[512];
   CHECK(run_child(refuse, "-z", err, sizeof err) == 2);
   check_text("unknown argument", err, "sim: unknown argument '-z'\nusage: sim [--vcd FILE] < VECTORS\n");
   CHECK(run_child(refuse, "--slice=1/2", err, sizeof err) == 2);
   check_text("--slice on a plain simulator", err,
              "sim: --slice is an option of fault simulators (cktfunc -F)\nusage: sim [--vcd FILE] < VECTORS\n");
}

int main(int argc, char **argv)
{
   size_t i;
   (void)argc;
   (void)argv;
   vchk_start("/some/folder/sim");
   CHECK(strcmp(vchk_program, "sim") == 0);
   for (i = 0; i < sizeof cases / sizeof cases[0]; i++)
   {
      const struct reader_case *c = &cases[i];
      char *got = run_reader(c->input, c->len);
      check_text(c->what, got, c->want);
      free(got);
   }
   memset(vchk_count, 0, sizeof vchk_count);
   check_long_lines();
   check_warnings();
   check_printers();
   check_crlf();
   check_refusals();
   return finish_tests("vector_io_test");
}
