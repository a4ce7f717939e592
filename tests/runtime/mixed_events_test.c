/* The mixed simulation on a two-input circuit, y0 = a & b, y1 = ~(a ^ b):
   quiet batches go through a stand-in for the threaded code (which sees
   only the spliced, toggled inputs), busy ones through the word pass, and
   both follow the event rule: a field that differs from the input's last
   value toggles the input, whatever its last digit. */
#include <stdint.h>
#include <stdio.h>

#define VCHK_INPUTS 2
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {4, 4, 0};
#include "two_gates.h"

/* The threaded code's records, as far as the splice uses them: one shadow
   per input, level list 0 ends at a trailer. */
typedef struct Nshadow
{
   struct Nshadow *Next, *Prev;
} NSHADOW;
static NSHADOW N[2], trailer;
static NSHADOW *Head[1] = {&trailer};
struct output_record
{
   long Gate;
};
static struct output_record y0_record, y1_record;
static struct output_record *Outputs[2] = {&y0_record, &y1_record};
static int event_input[2];  /* the stand-in's own input values */
static long event_runs;

/* Toggles each input whose shadow was spliced, then evaluates. */
static void threaded_code(FILE *out)
{
   NSHADOW *s;
   (void)out;
   for (s = Head[0]; s != &trailer; s = s->Next) event_input[s - N] ^= 1;
   Head[0] = &trailer;
   y0_record.Gate = event_input[0] & event_input[1];
   y1_record.Gate = !(event_input[0] ^ event_input[1]);
   event_runs++;
}

#define HY_GATES 1000u
#define HY_EVENT_COST 8u
#define HY_SIMULATE threaded_code
static const uint64_t hy_reach[BATCH_INPUTS + 1] = {1, 200, 0};
#define EV_INPUTS 2
static const int ev_first[EV_INPUTS + 1] = {0, 1, 0};
static const int ev_last[EV_INPUTS + 1] = {0, 1, 0};
static long New[EV_INPUTS], Old[EV_INPUTS];  /* the splice of the vector-by-vector loop */

#include "vector_check.c"
#include "vector_io.c"
#include "batch_loop.c"
#include "table_text.c"
#include "bit_transpose.c"
#include "bit_parallel.c"
#include "event_splice.c"
#define VCD_USAGE "[--vcd FILE] [--threads N] < VECTORS"
#define BW_CHAINED hy_group
#define BW_RESUME hy_resume
#include "batch_workers.c"
#include "mixed_events.c"

#include "harness.h"

int main(void)
{
   static char input[16384], want[16384];
   char *got;
   size_t in = 0, out = 0;
   unsigned last[2] = {0, 0}, bit[2] = {0, 0};
   int k, i;
   (void)vchk_refuse;
   for (k = 0; k < 256; k++)
   {
      /* vectors 0-63: only a changes (quiet: at most 64 events of reach 1);
         64-127: b changes often (busy); then both, values 0-3, so that
         1 -> 3 toggles although the last bit stays */
      unsigned field[2];
      field[0] = k < 64 ? (unsigned)(k / 3) % 4 : (unsigned)(k * 5) % 4;
      field[1] = k < 64 ? 0 : (unsigned)(k * 7 / 2) % 4;
      for (i = 0; i < 2; i++)
      {
         bit[i] ^= field[i] != last[i];
         last[i] = field[i];
      }
      in += (size_t)sprintf(input + in, "%x %x\n", field[0], field[1]);
      out += (size_t)sprintf(want + out, "%u,%u\n", bit[0] & bit[1], !(bit[0] ^ bit[1]));
   }
   vchk_start("sim");
   feed(input, in);
   capture();
   hy_run();
   vout_flush();
   got = captured_text();
   check_text("256 vectors, quiet and busy batches", got, want);
   free(got);
   /* the first batch went through the threaded code, the second did not */
   CHECK(event_runs >= 64);
   CHECK(event_runs < 256);
   /* Again on three worker processes, in groups of 16 batches: each
      group's toggles go on from the group before. */
   {
      static char many_in[1 << 18], many_want[1 << 18];
      size_t mi = 0, mo = 0;
      uint32_t last[2] = {0, 0};
      unsigned bit[2] = {0, 0};
      for (k = 0; k < 5000; k++)
      {
         uint32_t field[2];
         field[0] = (uint32_t)(k * 7 % 5);
         field[1] = (uint32_t)(k / 3 % 4);
         for (i = 0; i < 2; i++)
         {
            bit[i] ^= field[i] != last[i];
            last[i] = field[i];
         }
         if (k % 999 == 0) mi += (size_t)sprintf(many_in + mi, "* at %d\n", k), mo += (size_t)sprintf(many_want + mo, "* at %d\n", k);
         mi += (size_t)sprintf(many_in + mi, "%x %x\n", field[0], field[1]);
         mo += (size_t)sprintf(many_want + mo, "%u,%u\n", bit[0] & bit[1], !(bit[0] ^ bit[1]));
      }
      vin_len = vin_pos = 0;
      vin_first = 1;
      (void)bw_threads;
      bw_workers = 3;
      feed(many_in, mi);
      capture();
      bp_start();
      if (!bw_run()) batch_run();
      vout_flush();
      got = captured_text();
      check_text("5000 vectors on three workers", got, many_want);
      free(got);
   }
   /* The vector-by-vector splice: only the changed inputs, last spliced in
      front, and an unchanged value splices nothing. */
   Head[0] = &trailer;
   New[0] = 5;
   New[1] = 7;
   Old[1] = 7;
   ev_splice_changed();
   CHECK(Head[0] == &N[0] && N[0].Next == &trailer && Old[0] == 5);
   New[1] = 1;
   ev_splice_changed();
   CHECK(Head[0] == &N[1] && N[1].Next == &N[0] && N[0].Prev == &N[1] && Old[1] == 1);
   ev_splice_changed();
   CHECK(Head[0] == &N[1]);
   return finish_tests("mixed_events_test");
}
