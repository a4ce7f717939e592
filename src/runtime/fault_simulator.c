/* The fault simulator (cktfunc -F): reads every vector, then finds for
   each stuck-at fault of the list the first vector that detects it.
   Circuits without flip-flops: 64 vectors per word, each fault followed
   from its gate through the nets it changes, in evaluation order.
   Circuits with flip-flops: 63 faulty machines and the fault-free one per
   word, a vector per step. --slice K/N takes faults K-1, K-1+N, ...

   Needs from the generated part before it:
     FS_NETS, FS_STATES, FS_OPS, FS_INPUTS, FS_OUTPUTS, FS_ONES, FS_FAULTS,
     FS_SEQUENTIAL   sizes; 1 for the step-by-step simulation
     per operation:  fs_kind (1 and, 2 or, 3 xor, 4 flip-flop output,
                     5-8 flip-flop kinds), fs_invert, fs_count (inputs),
                     fs_first (first input in fs_in), fs_target (output
                     net), fs_state_of (flip-flop state)
     fs_in[]         the operations' input nets
     fs_reader_first[], fs_readers[]  per net, the operations that read it
     fs_is_output[], fs_input_net[], fs_output_net[], fs_ones[]
     per fault:      fs_fault_op (-1: not on a gate), fs_fault_slot (input
                     pin, or fs_count for the output), fs_fault_value,
                     fs_fault_name
   and vector_io.c.
   Provides: main, which prints the report. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef CKT_RUNTIME_VECTOR_IO
#error "fault_simulator.c reads through vector_io.c: include it first"
#endif
#if !defined(FS_NETS) || !defined(FS_OPS) || !defined(FS_FAULTS) || !defined(FS_SEQUENTIAL)
#error "fault_simulator.c needs the FS_ sizes and the circuit's tables defined before it"
#endif

/* @text fault_simulator */

#define FS_ALL (~(uint64_t)0)

static uint64_t fs_good[FS_NETS], fs_bad[FS_NETS];
static long *fs_found;               /* first detecting vector, -1: none yet */
static unsigned char *fs_chosen;     /* the faults of this run's slice */
static unsigned char *fs_vectors;    /* one byte per input bit and vector */
static long fs_vector_count, fs_vector_room;

/* The value of a gate operation over the words w, with input slot `forced`
   (-1: none) reading `value` instead. */
static uint64_t fs_gate(int o, const uint64_t *w, int forced, uint64_t value)
{
   const int *in = fs_in + fs_first[o];
   int n = fs_count[o], k, kind = fs_kind[o];
   uint64_t v = forced == 0 ? value : w[in[0]];
   for (k = 1; k < n; k++)
   {
      uint64_t x = forced == k ? value : w[in[k]];
      if (kind == 1) v &= x;
      else if (kind == 2) v |= x;
      else v ^= x;
   }
   return fs_invert[o] ? ~v : v;
}

static void fs_read_vectors(void)
{
   size_t len;
   for (;;)
   {
      char *line = vin_next(&len);
      const char *p;
      int i, kind;
      if (!line)
      {
         if (!vin_more()) break;
         continue;
      }
      kind = vin_kind(line, len);
      if (kind == VIN_QUIT) break;
      if (kind == VIN_ECHO) continue;
      if (fs_vector_count == fs_vector_room)
      {
         fs_vector_room = fs_vector_room ? 2 * fs_vector_room : 1024;
         fs_vectors = realloc(fs_vectors, (size_t)fs_vector_room * (FS_INPUTS + 1));
         if (!fs_vectors)
         {
            fputs("Fault simulator: out of memory\n", stderr);
            exit(1);
         }
      }
      p = line;
      for (i = 0; i < FS_INPUTS; i++)
      {
         uint32_t v = 0;
         if (p) p = vin_field(p, &v);
         fs_vectors[(size_t)fs_vector_count * (FS_INPUTS + 1) + i] = (unsigned char)(v & 1);
      }
      fs_vector_count++;
   }
}

static void fs_start_words(uint64_t *w)
{
   int i;
   memset(w, 0, sizeof fs_good);
   for (i = 0; i < FS_ONES; i++) w[fs_ones[i]] = FS_ALL;
}

/* Circuits without flip-flops: 64 vectors per word. The fault-free words
   are computed once per batch; each fault still undetected starts at its
   gate and is followed in evaluation order through the readers of the nets
   that change, and only there. */
static int *fs_heap, fs_heap_size;
static unsigned char *fs_queued;
static int *fs_touched;

static void fs_push(int o)
{
   int i;
   if (fs_queued[o]) return;
   fs_queued[o] = 1;
   i = fs_heap_size++;
   while (i > 0 && fs_heap[(i - 1) / 2] > o)
   {
      fs_heap[i] = fs_heap[(i - 1) / 2];
      i = (i - 1) / 2;
   }
   fs_heap[i] = o;
}

static int fs_pop(void)
{
   int top = fs_heap[0], last = fs_heap[--fs_heap_size], i = 0;
   for (;;)
   {
      int c = 2 * i + 1;
      if (c >= fs_heap_size) break;
      if (c + 1 < fs_heap_size && fs_heap[c + 1] < fs_heap[c]) c++;
      if (fs_heap[c] >= last) break;
      fs_heap[i] = fs_heap[c];
      i = c;
   }
   fs_heap[i] = last;
   fs_queued[top] = 0;
   return top;
}

static void fs_push_readers(int net)
{
   int r;
   for (r = fs_reader_first[net]; r < fs_reader_first[net + 1]; r++) fs_push(fs_readers[r]);
}

/* The lanes in which fault f changes a primary output. */
static uint64_t fs_follow(int f)
{
   int o = fs_fault_op[f], slot = fs_fault_slot[f], touched = 0, i, net;
   uint64_t forced = fs_fault_value[f] ? FS_ALL : 0, value, diff = 0;
   if (o < 0) return 0;
   net = fs_target[o];
   value = slot == fs_count[o] ? forced : fs_gate(o, fs_good, slot, forced);
   if (value == fs_good[net]) return 0;
   fs_bad[net] = value;
   fs_touched[touched++] = net;
   fs_push_readers(net);
   while (fs_heap_size > 0)
   {
      o = fs_pop();
      net = fs_target[o];
      value = fs_gate(o, fs_bad, -1, 0);
      if (value == fs_bad[net]) continue;
      fs_bad[net] = value;
      fs_touched[touched++] = net;
      fs_push_readers(net);
   }
   for (i = 0; i < touched; i++)
   {
      net = fs_touched[i];
      if (fs_is_output[net]) diff |= fs_bad[net] ^ fs_good[net];
      fs_bad[net] = fs_good[net];
   }
   return diff;
}

static void fs_combinational(void)
{
   long base;
   int i, o, f;
   fs_heap = malloc(sizeof(int) * (FS_OPS + 1));
   fs_queued = calloc(FS_OPS + 1, 1);
   fs_touched = malloc(sizeof(int) * (FS_OPS + 2));
   if (!fs_heap || !fs_queued || !fs_touched)
   {
      fputs("Fault simulator: out of memory\n", stderr);
      exit(1);
   }
   fs_start_words(fs_good);
   for (base = 0; base < fs_vector_count; base += 64)
   {
      int lanes = fs_vector_count - base < 64 ? (int)(fs_vector_count - base) : 64;
      uint64_t valid = lanes == 64 ? FS_ALL : (((uint64_t)1 << lanes) - 1);
      for (i = 0; i < FS_INPUTS; i++)
      {
         uint64_t w = 0;
         int k;
         for (k = 0; k < lanes; k++)
            w |= (uint64_t)fs_vectors[(size_t)(base + k) * (FS_INPUTS + 1) + i] << k;
         fs_good[fs_input_net[i]] = w;
      }
      for (o = 0; o < FS_OPS; o++) fs_good[fs_target[o]] = fs_gate(o, fs_good, -1, 0);
      memcpy(fs_bad, fs_good, sizeof fs_good);
      for (f = 0; f < FS_FAULTS; f++)
      {
         uint64_t diff;
         if (!fs_chosen[f] || fs_found[f] >= 0) continue;
         diff = fs_follow(f) & valid;
         if (diff) fs_found[f] = base + __builtin_ctzll(diff);
      }
   }
}

/* Circuits with flip-flops: lanes 0-62 of every word are faulty machines,
   lane 63 the fault-free one; a vector per step, the state carried from
   step to step. A pin slot's word is read as (w & fs_keep) | fs_set. */
#define FS_SLOTS (FS_OPS + sizeof fs_in / sizeof fs_in[0] + 1)
static uint64_t fs_keep[FS_SLOTS], fs_set[FS_SLOTS];
static uint64_t fs_state[FS_STATES];

#define FS_PIN(o, k) ((w[fs_in[fs_first[o] + (k)]] & fs_keep[fs_first[o] + (o) + (k)]) | fs_set[fs_first[o] + (o) + (k)])

static void fs_step(uint64_t *w)
{
   int o, k;
   for (o = 0; o < FS_OPS; o++)
   {
      int n = fs_count[o], out = fs_first[o] + o + n;
      uint64_t v, s, c;
      switch (fs_kind[o])
      {
      case 4:
         v = fs_state[fs_state_of[o]];
         if (fs_invert[o]) v = ~v;
         w[fs_target[o]] = (v & fs_keep[out]) | fs_set[out];
         break;
      case 5:
         c = FS_PIN(o, 1);
         s = fs_state[fs_state_of[o]];
         fs_state[fs_state_of[o]] = (FS_PIN(o, 0) & c) | (s & ~c);
         break;
      case 6:
         s = fs_state[fs_state_of[o]];
         fs_state[fs_state_of[o]] = FS_PIN(o, 0) | (s & ~FS_PIN(o, 1));
         break;
      case 7:
         c = FS_PIN(o, 2);
         s = fs_state[fs_state_of[o]];
         fs_state[fs_state_of[o]] = (s & (~FS_PIN(o, 1) | ~c)) | (~s & FS_PIN(o, 0) & c);
         break;
      case 8:
         c = FS_PIN(o, 1);
         v = FS_PIN(o, 0);
         s = fs_state[fs_state_of[o]];
         fs_state[fs_state_of[o]] = (s & (~v | ~c)) | (~s & v & c);
         break;
      default:
         v = FS_PIN(o, 0);
         for (k = 1; k < n; k++)
         {
            uint64_t x = FS_PIN(o, k);
            if (fs_kind[o] == 1) v &= x;
            else if (fs_kind[o] == 2) v |= x;
            else v ^= x;
         }
         if (fs_invert[o]) v = ~v;
         w[fs_target[o]] = (v & fs_keep[out]) | fs_set[out];
      }
   }
}

static void fs_sequential(void)
{
   int group[63], members = 0, f = 0, i, k;
   size_t s;
   for (s = 0; s < FS_SLOTS; s++) fs_keep[s] = FS_ALL;
   while (f < FS_FAULTS)
   {
      uint64_t open = 0;
      long t;
      members = 0;
      for (; f < FS_FAULTS && members < 63; f++)
      {
         int o = fs_fault_op[f], slot;
         uint64_t lane = (uint64_t)1 << members;
         if (!fs_chosen[f] || o < 0) continue;
         slot = fs_first[o] + o + fs_fault_slot[f];
         if (fs_fault_value[f])
            fs_set[slot] |= lane;
         else
            fs_keep[slot] &= ~lane;
         open |= lane;
         group[members++] = f;
      }
      if (!members) break;
      fs_start_words(fs_bad);
      memset(fs_state, 0, sizeof fs_state);
      for (t = 0; t < fs_vector_count && open; t++)
      {
         uint64_t diff = 0;
         for (i = 0; i < FS_INPUTS; i++)
            fs_bad[fs_input_net[i]] = fs_vectors[(size_t)t * (FS_INPUTS + 1) + i] ? FS_ALL : 0;
         fs_step(fs_bad);
         for (i = 0; i < FS_OUTPUTS; i++)
         {
            uint64_t w = fs_bad[fs_output_net[i]];
            diff |= w ^ (0 - (w >> 63));
         }
         diff &= open;
         for (k = 0; k < members; k++)
            if (diff >> k & 1) fs_found[group[k]] = t;
         open &= ~diff;
      }
      for (k = 0; k < members; k++)
      {
         int slot = fs_first[fs_fault_op[group[k]]] + fs_fault_op[group[k]] + fs_fault_slot[group[k]];
         fs_keep[slot] = FS_ALL;
         fs_set[slot] = 0;
      }
   }
}

/* --slice K/N: only faults K-1, K-1+N, K-1+2N, ... of the list. */
static long fs_slice = 1, fs_slices = 1;

static void fs_choose(int argc, char **argv)
{
   int f, i;
   vchk_start(argv[0]);
   for (i = 1; i < argc; i++)
   {
      const char *value = 0;
      char *end;
      if (strcmp(argv[i], "--slice") == 0 && i + 1 < argc)
         value = argv[++i];
      else if (strncmp(argv[i], "--slice=", 8) == 0)
         value = argv[i] + 8;
      else if (strcmp(argv[i], "--slice") != 0)
         vchk_refuse(argv[i], "[--slice K/N] < VECTORS");
      if (value)
      {
         fs_slice = strtol(value, &end, 10);
         if (*end == '/') fs_slices = strtol(end + 1, &end, 10);
      }
      if (!value || *end != '\0' || fs_slices < 1 || fs_slice < 1 || fs_slice > fs_slices)
      {
         fprintf(stderr, "%s: --slice needs K/N with 1 <= K <= N\n", vchk_program);
         fprintf(stderr, "usage: %s [--slice K/N] < VECTORS\n", vchk_program);
         exit(2);
      }
   }
   fs_found = malloc(sizeof(long) * (FS_FAULTS + 1));
   fs_chosen = malloc(FS_FAULTS + 1);
   if (!fs_found || !fs_chosen)
   {
      fputs("Fault simulator: out of memory\n", stderr);
      exit(1);
   }
   for (f = 0; f < FS_FAULTS; f++)
   {
      fs_found[f] = -1;
      fs_chosen[f] = f % fs_slices == fs_slice - 1;
   }
}

int main(int argc, char **argv)
{
   long detected = 0, listed = 0;
   int f;
   fs_choose(argc, argv);
   fs_read_vectors();
   if (FS_SEQUENTIAL)
      fs_sequential();
   else
      fs_combinational();
   /* A slice names itself, so that the merge step can check its inputs. */
   if (fs_slices > 1 || argc > 1)
      printf("slice %ld/%ld of %d faults, %ld vectors\n", fs_slice, fs_slices, FS_FAULTS, fs_vector_count);
   for (f = 0; f < FS_FAULTS; f++)
   {
      if (!fs_chosen[f]) continue;
      listed++;
      if (fs_found[f] >= 0)
      {
         detected++;
         printf("%s detected %ld\n", fs_fault_name[f], fs_found[f]);
      }
      else
         printf("%s undetected\n", fs_fault_name[f]);
   }
   printf("coverage %ld/%ld %.1f%%\n", detected, listed, listed ? 100.0 * detected / listed : 0.0);
   return 0;
}
/* @end */
