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
#define main fault_main
#include "fault_simulator.c"
#undef main

#include "harness.h"

static char *run(int argc, char **argv, const char *vectors)
{
   free(fs_found);
   free(fs_chosen);
   free(fs_vectors);
   free(fs_heap);
   free(fs_queued);
   free(fs_touched);
   fs_found = 0, fs_chosen = 0, fs_vectors = 0, fs_heap = 0, fs_queued = 0, fs_touched = 0;
   fs_vector_count = fs_vector_room = 0;
   fs_slice = fs_slices = 1;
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
   size_t i;
   free(fs_heap);
   free(fs_queued);
   fs_heap = (int *)malloc(16 * sizeof(int));
   fs_queued = (unsigned char *)calloc(16, 1);
   fs_heap_size = 0;
   for (i = 0; i < sizeof pushed / sizeof pushed[0]; i++) fs_push(pushed[i]);
   CHECK(fs_heap_size == 6);
   for (i = 0; i < sizeof want / sizeof want[0]; i++) CHECK(fs_pop() == want[i]);
   CHECK(fs_heap_size == 0);
   for (i = 0; i < 16; i++) CHECK(fs_queued[i] == 0);
}

int main(void)
{
   char *plain[] = {"fsim", 0};
   char *slice[] = {"fsim", "--slice", "2/2", 0};
   const char *vectors = "0 0\n* a comment\n1 1\n0 1\n1 0\n";
   char *got;
   for (sequential_method = 0; sequential_method < 2; sequential_method++)
   {
      got = run(1, plain, vectors);
      check_text(sequential_method ? "63 faulty machines a word" : "faults followed one by one", got, report);
      free(got);
   }
   sequential_method = 0;
   got = run(3, slice, vectors);
   check_text("slice 2/2", got, "slice 2/2 of 5 faults, 4 vectors\ng1 i1 SA1 detected 2\ng2 o0 SA1 detected 1\ncoverage 2/2 100.0%\n");
   free(got);
   check_event_order();
   return finish_tests("fault_simulator_test");
}
