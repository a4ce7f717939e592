/* The fault simulator on y = ~(a & b), with both of its methods: faults
   followed one by one through 64 vectors a word, and 63 faulty machines a
   word step by step. Both must name the same first detecting vectors. */
#include <stdint.h>
#include <stdio.h>

#define VCHK_INPUTS 2
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 1, 0};

/* nets: 0 a, 1 b, 2 n = a & b, 3 y = ~n */
#define FS_NETS 4
#define FS_STATES 1
#define FS_OPS 2
#define FS_INPUTS 2
#define FS_OUTPUTS 1
#define FS_ONES 0
#define FS_FAULTS 5
static int sequential_method;
#define FS_SEQUENTIAL sequential_method
static const unsigned char fs_kind[2] = {1, 0};
static const unsigned char fs_invert[2] = {0, 1};
static const int fs_target[2] = {2, 3};
static const int fs_state_of[2] = {-1, -1};
static const int fs_first[3] = {0, 2, 3};
static const int fs_count[2] = {2, 1};
static const int fs_in[3] = {0, 1, 2};
static const int fs_reader_first[5] = {0, 1, 2, 3, 3};
static const int fs_readers[3] = {0, 0, 1};
static const unsigned char fs_is_output[4] = {0, 0, 0, 1};
static const int fs_input_net[2] = {0, 1};
static const int fs_output_net[1] = {3};
static const int fs_ones[1] = {0};
static const char *const fs_fault_name[5] = {"g1 i1 SA0", "g1 i1 SA1", "g1 o0 SA0", "g2 o0 SA1", "g9 i1 SA0"};
static const int fs_fault_op[5] = {0, 0, 0, 1, -1};
static const int fs_fault_slot[5] = {0, 0, 2, 1, 0};
static const unsigned char fs_fault_value[5] = {0, 1, 0, 1, 0};

#include "vector_check.c"
#include "vector_io.c"
#include "bit_transpose.c"
#define main fault_main
#include "fault_simulator.c"
#undef main

#include "harness.h"

/* The simulator's main program on `vectors`; what it printed. */
static char *run(int argc, char **argv, const char *vectors)
{
   size_t k;
   free(fs_found);
   free(fs_chosen);
   fs_found = 0, fs_chosen = 0;
   for (k = 0; k < FS_BLOCKS && fs_blocks[k]; k++)
   {
      free(fs_blocks[k]);
      fs_blocks[k] = 0;
   }
   fs_vector_count = fs_published = 0;
   fs_read_done = fs_overlap = 0;
   fs_slice = fs_slices = fs_threads = 1;
   fs_slice_given = 0;
   vin_len = vin_pos = 0;
   vin_first = 1;
   feed(vectors, strlen(vectors));
   capture();
   fault_main(argc, argv);
   return captured_text();
}

static const char *const report =
   "g1 i1 SA0 detected 1\n"
   "g1 i1 SA1 detected 2\n"
   "g1 o0 SA0 detected 1\n"
   "g2 o0 SA1 detected 1\n"
   "g9 i1 SA0 undetected\n"
   "coverage 4/5 80.0%\n";

/* The faults' events are taken in evaluation order, each gate once. */
static void check_event_order(void)
{
   static const int pushed[] = {5, 3, 9, 3, 1, 12, 0, 9};
   static const int want[] = {0, 1, 3, 5, 9, 12};
   int heap[16];
   unsigned char queued[16] = {0};
   struct fs_worker wk;
   size_t i;
   memset(&wk, 0, sizeof wk);
   wk.heap = heap;
   wk.queued = queued;
   for (i = 0; i < sizeof pushed / sizeof pushed[0]; i++) fs_push(&wk, pushed[i]);
   CHECK(wk.heap_size == 6);
   for (i = 0; i < sizeof want / sizeof want[0]; i++) CHECK(fs_pop(&wk) == want[i]);
   CHECK(wk.heap_size == 0);
   for (i = 0; i < 16; i++) CHECK(queued[i] == 0);
}

static void refuse_threads(const void *arg)
{
   char *argv[] = {"fsim", (char *)arg, 0};
   fs_choose(2, argv);
}

int main(void)
{
   char *plain[] = {"fsim", 0};
   char *threads[] = {"fsim", "--threads", "3", 0};
   char *slice[] = {"fsim", "--slice", "2/2", 0};
   const char *vectors = "0 0\n* a comment\n1 1\n0 1\n1 0\n";
   char *got, err[512];
   /* both methods, on one thread and on three: the same report */
   for (sequential_method = 0; sequential_method < 2; sequential_method++)
   {
      got = run(1, plain, vectors);
      check_text(sequential_method ? "63 faulty machines a word" : "faults followed one by one", got, report);
      free(got);
      got = run(3, threads, vectors);
      check_text(sequential_method ? "63 faulty machines a word, 3 threads" : "faults followed, 3 threads", got, report);
      free(got);
   }
   /* many batches, read while the workers simulate: the same report as
      one thread's (the rarely detected faults fall late) */
   {
      static char many[5000 * 4 + 1];
      char *alone, *shared;
      int k;
      for (k = 0; k < 5000; k++) memcpy(many + 4 * k, k % 1500 == 1499 ? "1 1\n" : k % 700 == 3 ? "0 1\n" : "0 0\n", 4);
      for (sequential_method = 0; sequential_method < 2; sequential_method++)
      {
         alone = run(1, plain, many);
         shared = run(3, threads, many);
         check_text("5000 vectors, 3 threads", shared, alone);
         CHECK(strstr(alone, "g1 o0 SA0 detected 1499\n") != 0);
         free(alone);
         free(shared);
      }
      sequential_method = 0;
   }
   CHECK(run_child(refuse_threads, "--threads=x", err, sizeof err) == 2);
   check_text("--threads without a number", err,
              "fsim: --threads needs a number of threads from 0 (one per core) to 1024\n"
              "usage: fsim [--slice K/N] [--threads N] < VECTORS\n");
   sequential_method = 0;
   got = run(3, slice, vectors);
   check_text("slice 2/2", got, "slice 2/2 of 5 faults, 4 vectors\ng1 i1 SA1 detected 2\ng2 o0 SA1 detected 1\ncoverage 2/2 100.0%\n");
   free(got);
   check_event_order();
   return finish_tests("fault_simulator_test");
}
