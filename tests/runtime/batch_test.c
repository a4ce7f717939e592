/* The batch loop, the bit-parallel word pass and the -O main program on a
   two-gate circuit written as an operation table: y0 = a & b,
   y1 = ~(a ^ b). Vectors cross batch boundaries with comment lines in
   between; the outputs must come out in input order, with one process and
   with worker processes (--threads). */
#include <stdint.h>
#include <stdio.h>

#define VCHK_INPUTS 2
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 1, 0};
#include "two_gates.h"

/* The waveform writer is not part of this test. */
static FILE *vcd_file;
static int vcd_lane;
static void vcd_open(int argc, char **argv)
{
   (void)argc;
   (void)argv;
}
static void vcd_dump(void) {}
static void vcd_close(void) {}

#include "vector_check.c"
#include "vector_io.c"
#include "batch_loop.c"
#include "table_text.c"
#include "bit_transpose.c"
#include "bit_parallel.c"
#define VCD_USAGE "[--vcd FILE] [--threads N] < VECTORS"
#include "batch_workers.c"
#define main bit_main_program
#include "bit_main.c"
#undef main

#include "harness.h"

int main(void)
{
   static char input[1 << 16], want[1 << 16];
   char *argv[] = {"sim", 0}, *threads_argv[] = {"sim", "--threads", "3", 0}, *got;
   size_t in = 0, out = 0;
   int k;
   (void)vcd_lane;
   (void)vchk_refuse;
   for (k = 0; k < 3000; k++)
   {
      /* fields 2 and 3: only the last bit counts */
      int a = (k * 7 + 3) % 4, b = (k / 3) % 4;
      int y0 = a & b & 1, y1 = !((a ^ b) & 1);
      if (k == 0 || k == 63 || k == 64 || k == 127 || k == 1023 || k == 2048) in += (size_t)sprintf(input + in, "* before %d\n", k), out += (size_t)sprintf(want + out, "* before %d\n", k);
      if (k == 100) in += (size_t)sprintf(input + in, "\n"), out += (size_t)sprintf(want + out, "\n");
      in += (size_t)sprintf(input + in, "%d %d\n", a, b);
      out += (size_t)sprintf(want + out, "%d,%d\n", y0, y1);
   }
   in += (size_t)sprintf(input + in, "* after\n");
   out += (size_t)sprintf(want + out, "* after\n");
   vchk_start("sim");
   feed(input, in);
   capture();
   bit_main_program(1, argv);
   got = captured_text();
   check_text("3000 vectors in batches", got, want);
   free(got);
   /* again on three worker processes, groups of 1024 vectors */
   vin_len = vin_pos = 0;
   vin_first = 1;
   feed(input, in);
   capture();
   bit_main_program(3, threads_argv);
   got = captured_text();
   CHECK(bw_workers == 3);
   check_text("3000 vectors on three workers", got, want);
   free(got);
   memset(vchk_count, 0, sizeof vchk_count);  /* the wide fields were meant */
   return finish_tests("batch_test");
}
