/* The fault simulator (cktfunc -F): reads every vector, then finds for
   each stuck-at fault of the list the first vector that detects it.
   Circuits without flip-flops: 64 vectors per word, each fault followed
   from its gate through the nets it changes, in evaluation order.
   Circuits with flip-flops: 63 faulty machines and the fault-free one per
   word, a vector per step. --slice K/N takes faults K-1, K-1+N, ...;
   --threads N: N threads share the faults while one more reads.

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
   and vector_io.c and bit_transpose.c.
   Provides: main, which prints the report. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <pthread.h>
#include <unistd.h>

#ifndef CKT_RUNTIME_VECTOR_IO
#error "fault_simulator.c reads through vector_io.c: include it first"
#endif
#ifndef CKT_BIT_TRANSPOSE
#error "fault_simulator.c turns bit rows into words with bit_transpose.c: include it first"
#endif
#if !defined(FS_NETS) || !defined(FS_OPS) || !defined(FS_FAULTS) || !defined(FS_SEQUENTIAL)
#error "fault_simulator.c needs the FS_ sizes and the circuit's tables defined before it"
#endif

/* @text fault_simulator */

#include <pthread.h>
#include <unistd.h>

#define FS_ALL (~(uint64_t)0)

static long *fs_found;               /* first detecting vector, -1: none yet */
static unsigned char *fs_chosen;     /* the faults of this run's slice */

/* The vectors read, in batches of 64: per batch one word per input, bit k
   holding vector k of the batch. Blocks of batches, never moved, so that
   workers read them while more are read. */
#define FS_BLOCK 256
#define FS_BLOCKS 65536
static uint64_t *fs_blocks[FS_BLOCKS];
static long fs_vector_count;         /* vectors read so far */
static long fs_published;            /* vectors the workers may read */
static int fs_read_done;             /* fs_vector_count is final */
static int fs_overlap;               /* workers run while the vectors are read */
static pthread_mutex_t fs_lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t fs_more = PTHREAD_COND_INITIALIZER;

static const uint64_t *fs_batch(long b)
{
   return fs_blocks[b / FS_BLOCK] + (size_t)(b % FS_BLOCK) * (FS_INPUTS + 1);
}

/* Makes the vectors read so far readable by the workers. */
static void fs_publish(int done)
{
   pthread_mutex_lock(&fs_lock);
   fs_published = fs_vector_count;
   fs_read_done = done;
   pthread_cond_broadcast(&fs_more);
   pthread_mutex_unlock(&fs_lock);
}

/* How many vectors there are from vector `first` on, up to 64: waits until
   they are read, or the input has ended (0 then, past the last). */
static int fs_lanes(long first)
{
   long have;
   if (!fs_overlap)
      have = fs_vector_count;
   else
   {
      pthread_mutex_lock(&fs_lock);
      while (!fs_read_done && fs_published < first + 64) pthread_cond_wait(&fs_more, &fs_lock);
      have = fs_published;
      pthread_mutex_unlock(&fs_lock);
   }
   if (have <= first) return 0;
   return have - first < 64 ? (int)(have - first) : 64;
}

/* One thread's share of the work and the words it simulates it with. */
struct fs_worker
{
   int first, step;                  /* without flip-flops batches first,
                                        first + step, ...; with, faults so */
   uint64_t *good, *bad;             /* FS_NETS words each */
   int *heap, heap_size;             /* the operations waiting, lowest first */
   unsigned char *queued;
   int *touched;
   uint64_t *keep, *set, *state;     /* the method with flip-flops */
   char apart[128];                  /* keeps the threads' counters off one
                                        cache line */
};

static void *fs_alloc(size_t size)
{
   void *p = calloc(size ? size : 1, 1);
   if (!p)
   {
      fputs("Fault simulator: out of memory\n", stderr);
      exit(1);
   }
   return p;
}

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

/* The batch being read, a bit row per vector (input i at bit i % 64 of
   word i / 64), turned into its input words by bp_rows_to_words. */
#define FS_ROW_WORDS ((FS_INPUTS + 63) / 64)
static uint64_t fs_rows[64][FS_ROW_WORDS + 1];

/* The first `count` rows into the input words of batch b. */
static void fs_rows_to_words(long b, int count)
{
   bp_rows_to_words(&fs_rows[0][0], FS_ROW_WORDS + 1, count, FS_INPUTS,
                    fs_blocks[b / FS_BLOCK] + (size_t)(b % FS_BLOCK) * (FS_INPUTS + 1));
}

/* Reads the vectors; only the last bit of a field counts. A line of
   one-bit fields is read in one pass (vin_bit_row), any other after the
   checks, field by field. */
static void fs_read_vectors(void)
{
   size_t len;
   for (;;)
   {
      char *line = vin_next(&len);
      const char *p;
      uint64_t *row = fs_rows[fs_vector_count % 64];
      long b;
      int i, kind;
      if (!line)
      {
         if (!vin_more()) break;
         continue;
      }
      kind = vin_line_kind(line, len);
      if (kind == VIN_QUIT) break;
      if (kind == VIN_ECHO) continue;
      b = fs_vector_count / 64;
      if (b / FS_BLOCK >= FS_BLOCKS)
      {
         fputs("Fault simulator: too many vectors\n", stderr);
         exit(1);
      }
      if (!fs_blocks[b / FS_BLOCK])
         fs_blocks[b / FS_BLOCK] = (uint64_t *)fs_alloc(sizeof(uint64_t) * FS_BLOCK * (FS_INPUTS + 1));
      if (!vin_bit_row(line, len, row, FS_INPUTS))
      {
         vchk_line(line);
         memset(row, 0, sizeof fs_rows[0]);
         p = line;
         for (i = 0; i < FS_INPUTS; i++)
         {
            uint32_t v = 0;
            if (p) p = vin_field(p, &v);
            row[i >> 6] |= (uint64_t)(v & 1) << (i & 63);
         }
      }
      fs_vector_count++;
      if (fs_vector_count % 64 == 0) fs_rows_to_words(b, 64);
      if (fs_overlap && fs_vector_count % 1024 == 0) fs_publish(0);
   }
   if (fs_vector_count % 64) fs_rows_to_words(fs_vector_count / 64, (int)(fs_vector_count % 64));
   if (fs_overlap) fs_publish(1);
}

static void fs_start_words(uint64_t *w)
{
   int i;
   memset(w, 0, sizeof(uint64_t) * FS_NETS);
   for (i = 0; i < FS_ONES; i++) w[fs_ones[i]] = FS_ALL;
}

/* Circuits without flip-flops: 64 vectors per word. The fault-free words
   are computed once per batch; each fault still undetected starts at its
   gate and is followed in evaluation order through the readers of the nets
   that change, and only there. */
static void fs_push(struct fs_worker *wk, int o)
{
   int i;
   if (wk->queued[o]) return;
   wk->queued[o] = 1;
   i = wk->heap_size++;
   while (i > 0 && wk->heap[(i - 1) / 2] > o)
   {
      wk->heap[i] = wk->heap[(i - 1) / 2];
      i = (i - 1) / 2;
   }
   wk->heap[i] = o;
}

static int fs_pop(struct fs_worker *wk)
{
   int top = wk->heap[0], last = wk->heap[--wk->heap_size], i = 0;
   for (;;)
   {
      int c = 2 * i + 1;
      if (c >= wk->heap_size) break;
      if (c + 1 < wk->heap_size && wk->heap[c + 1] < wk->heap[c]) c++;
      if (wk->heap[c] >= last) break;
      wk->heap[i] = wk->heap[c];
      i = c;
   }
   wk->heap[i] = last;
   wk->queued[top] = 0;
   return top;
}

static void fs_push_readers(struct fs_worker *wk, int net)
{
   int r;
   for (r = fs_reader_first[net]; r < fs_reader_first[net + 1]; r++) fs_push(wk, fs_readers[r]);
}

/* The lanes in which fault f changes a primary output. */
static uint64_t fs_follow(struct fs_worker *wk, int f)
{
   int o = fs_fault_op[f], slot = fs_fault_slot[f], touched = 0, i, net;
   uint64_t forced = fs_fault_value[f] ? FS_ALL : 0, value, diff = 0;
   uint64_t *good = wk->good, *bad = wk->bad;
   if (o < 0) return 0;
   net = fs_target[o];
   value = slot == fs_count[o] ? forced : fs_gate(o, good, slot, forced);
   if (value == good[net]) return 0;
   bad[net] = value;
   wk->touched[touched++] = net;
   fs_push_readers(wk, net);
   while (wk->heap_size > 0)
   {
      o = fs_pop(wk);
      net = fs_target[o];
      value = fs_gate(o, bad, -1, 0);
      if (value == bad[net]) continue;
      bad[net] = value;
      wk->touched[touched++] = net;
      fs_push_readers(wk, net);
   }
   for (i = 0; i < touched; i++)
   {
      net = wk->touched[i];
      if (fs_is_output[net]) diff |= bad[net] ^ good[net];
      bad[net] = good[net];
   }
   return diff;
}

/* Fault f is detected by vector v: kept when no thread has found an
   earlier one, so that the result does not depend on the threads' pace. */
static void fs_detected(int f, long v)
{
   long old = __atomic_load_n(&fs_found[f], __ATOMIC_RELAXED);
   while ((old < 0 || v < old) &&
          !__atomic_compare_exchange_n(&fs_found[f], &old, v, 1, __ATOMIC_RELAXED, __ATOMIC_RELAXED))
      ;
}

/* The first batches, where most faults are found, the threads share by
   faults, each thread following its share through all of them; the later
   batches by batches: each thread computes the fault-free words of its
   batches once and follows there every fault no thread has found at an
   earlier vector. Sharing every batch so would have the threads follow
   nearly all faults at once through the first batches. */
#define FS_SHARED_BATCHES 32

/* The batch a worker takes after batch b. */
static long fs_next_batch(const struct fs_worker *wk, long b)
{
   if (b + 1 < FS_SHARED_BATCHES) return b + 1;
   if (b < FS_SHARED_BATCHES) return b + 1 + wk->first;
   return b + wk->step;
}

static void fs_combinational(struct fs_worker *wk)
{
   long b;
   int i, o, f;
   wk->heap = (int *)fs_alloc(sizeof(int) * (FS_OPS + 1));
   wk->queued = (unsigned char *)fs_alloc(FS_OPS + 1);
   wk->touched = (int *)fs_alloc(sizeof(int) * (FS_OPS + 2));
   fs_start_words(wk->good);
   for (b = 0;; b = fs_next_batch(wk, b))
   {
      long base = 64 * b;
      int lanes = fs_lanes(base), by_faults = b < FS_SHARED_BATCHES;
      uint64_t valid = lanes == 64 ? FS_ALL : (((uint64_t)1 << lanes) - 1);
      const uint64_t *words = lanes ? fs_batch(b) : 0;
      if (!lanes) break;
      for (i = 0; i < FS_INPUTS; i++) wk->good[fs_input_net[i]] = words[i] & valid;
      for (o = 0; o < FS_OPS; o++) wk->good[fs_target[o]] = fs_gate(o, wk->good, -1, 0);
      memcpy(wk->bad, wk->good, sizeof(uint64_t) * FS_NETS);
      for (f = by_faults ? wk->first : 0; f < FS_FAULTS; f += by_faults ? wk->step : 1)
      {
         uint64_t diff;
         long found;
         if (!fs_chosen[f]) continue;
         found = __atomic_load_n(&fs_found[f], __ATOMIC_RELAXED);
         if (found >= 0 && found < base) continue;
         diff = fs_follow(wk, f) & valid;
         if (diff) fs_detected(f, base + __builtin_ctzll(diff));
      }
   }
}

/* Circuits with flip-flops: lanes 0-62 of every word are faulty machines,
   lane 63 the fault-free one; a vector per step, the state carried from
   step to step. A pin slot's word is read as (w & keep) | set. */
#define FS_SLOTS (FS_OPS + sizeof fs_in / sizeof fs_in[0] + 1)

#define FS_PIN(o, k) ((w[fs_in[fs_first[o] + (k)]] & keep[fs_first[o] + (o) + (k)]) | set[fs_first[o] + (o) + (k)])

static void fs_step(struct fs_worker *wk, uint64_t *w)
{
   const uint64_t *keep = wk->keep, *set = wk->set;
   uint64_t *state = wk->state;
   int o, k;
   for (o = 0; o < FS_OPS; o++)
   {
      int n = fs_count[o], out = fs_first[o] + o + n;
      uint64_t v, s, c;
      switch (fs_kind[o])
      {
      case 4:
         v = state[fs_state_of[o]];
         if (fs_invert[o]) v = ~v;
         w[fs_target[o]] = (v & keep[out]) | set[out];
         break;
      case 5:
         c = FS_PIN(o, 1);
         s = state[fs_state_of[o]];
         state[fs_state_of[o]] = (FS_PIN(o, 0) & c) | (s & ~c);
         break;
      case 6:
         s = state[fs_state_of[o]];
         state[fs_state_of[o]] = FS_PIN(o, 0) | (s & ~FS_PIN(o, 1));
         break;
      case 7:
         c = FS_PIN(o, 2);
         s = state[fs_state_of[o]];
         state[fs_state_of[o]] = (s & (~FS_PIN(o, 1) | ~c)) | (~s & FS_PIN(o, 0) & c);
         break;
      case 8:
         c = FS_PIN(o, 1);
         v = FS_PIN(o, 0);
         s = state[fs_state_of[o]];
         state[fs_state_of[o]] = (s & (~v | ~c)) | (~s & v & c);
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
         w[fs_target[o]] = (v & keep[out]) | set[out];
      }
   }
}

static void fs_sequential(struct fs_worker *wk)
{
   int group[63], members = 0, f = wk->first, i, k;
   size_t s;
   wk->keep = (uint64_t *)fs_alloc(sizeof(uint64_t) * FS_SLOTS);
   wk->set = (uint64_t *)fs_alloc(sizeof(uint64_t) * FS_SLOTS);
   wk->state = (uint64_t *)fs_alloc(sizeof(uint64_t) * FS_STATES);
   for (s = 0; s < FS_SLOTS; s++) wk->keep[s] = FS_ALL;
   while (f < FS_FAULTS)
   {
      uint64_t open = 0;
      long t, known;
      members = 0;
      for (; f < FS_FAULTS && members < 63; f += wk->step)
      {
         int o = fs_fault_op[f], slot;
         uint64_t lane = (uint64_t)1 << members;
         if (!fs_chosen[f] || o < 0) continue;
         slot = fs_first[o] + o + fs_fault_slot[f];
         if (fs_fault_value[f])
            wk->set[slot] |= lane;
         else
            wk->keep[slot] &= ~lane;
         open |= lane;
         group[members++] = f;
      }
      if (!members) break;
      fs_start_words(wk->bad);
      memset(wk->state, 0, sizeof(uint64_t) * FS_STATES);
      for (t = 0, known = 0; open; t++)
      {
         uint64_t diff = 0;
         const uint64_t *words;
         if (t >= known)
         {
            int lanes = fs_lanes(t);
            if (!lanes) break;
            known = t + lanes;
         }
         words = fs_batch(t / 64);
         for (i = 0; i < FS_INPUTS; i++) wk->bad[fs_input_net[i]] = 0 - ((words[i] >> (t % 64)) & 1);
         fs_step(wk, wk->bad);
         for (i = 0; i < FS_OUTPUTS; i++)
         {
            uint64_t w = wk->bad[fs_output_net[i]];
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
         wk->keep[slot] = FS_ALL;
         wk->set[slot] = 0;
      }
   }
}

static void *fs_work(void *arg)
{
   struct fs_worker *wk = (struct fs_worker *)arg;
   wk->good = (uint64_t *)fs_alloc(sizeof(uint64_t) * FS_NETS);
   wk->bad = (uint64_t *)fs_alloc(sizeof(uint64_t) * FS_NETS);
   if (FS_SEQUENTIAL)
      fs_sequential(wk);
   else
      fs_combinational(wk);
   return 0;
}

/* --slice K/N: only faults K-1, K-1+N, K-1+2N, ... of the list.
   --threads N: N threads (0: one per core); the report is the same
   whatever N. */
static long fs_slice = 1, fs_slices = 1, fs_threads = 1;
static int fs_slice_given;
static const char *const fs_usage = "[--slice K/N] [--threads N] < VECTORS";

static void fs_refuse(const char *what)
{
   fprintf(stderr, "%s: %s\n", vchk_program, what);
   fprintf(stderr, "usage: %s %s\n", vchk_program, fs_usage);
   exit(2);
}

/* The value of option `name` at argv[*i] ("--name VALUE" or "--name=VALUE"),
   0 when argv[*i] is another argument. */
static const char *fs_option(int argc, char **argv, int *i, const char *name)
{
   size_t n = strlen(name);
   if (strncmp(argv[*i], name, n) != 0) return 0;
   if (argv[*i][n] == '=') return argv[*i] + n + 1;
   if (argv[*i][n] != '\0') return 0;
   return *i + 1 < argc ? argv[++*i] : "";
}

static void fs_choose(int argc, char **argv)
{
   int f, i;
   vchk_start(argv[0]);
   for (i = 1; i < argc; i++)
   {
      const char *value;
      char *end;
      if ((value = fs_option(argc, argv, &i, "--slice")) != 0)
      {
         fs_slice = strtol(value, &end, 10);
         if (*end == '/') fs_slices = strtol(end + 1, &end, 10);
         if (end == value || *end != '\0' || fs_slices < 1 || fs_slice < 1 || fs_slice > fs_slices)
            fs_refuse("--slice needs K/N with 1 <= K <= N");
         fs_slice_given = 1;
      }
      else if ((value = fs_option(argc, argv, &i, "--threads")) != 0)
      {
         fs_threads = strtol(value, &end, 10);
         if (end == value || *end != '\0' || fs_threads < 0 || fs_threads > 1024)
            fs_refuse("--threads needs a number of threads from 0 (one per core) to 1024");
         if (fs_threads == 0) fs_threads = sysconf(_SC_NPROCESSORS_ONLN);
         if (fs_threads < 1) fs_threads = 1;
      }
      else
         vchk_refuse(argv[i], fs_usage);
   }
   fs_found = (long *)fs_alloc(sizeof(long) * (FS_FAULTS + 1));
   fs_chosen = (unsigned char *)fs_alloc(FS_FAULTS + 1);
   for (f = 0; f < FS_FAULTS; f++)
   {
      fs_found[f] = -1;
      fs_chosen[f] = f % fs_slices == fs_slice - 1;
   }
}

/* Reads the vectors and finds the faults they detect. One thread reads
   first and simulates after; with more, this one reads while the others
   simulate their shares of the faults, each batch as soon as it is read. */
static void fs_simulate(void)
{
   long shares = fs_threads, t;
   struct fs_worker *workers;
   pthread_t *threads;
   if (shares > FS_FAULTS) shares = FS_FAULTS > 0 ? FS_FAULTS : 1;
   workers = (struct fs_worker *)fs_alloc(sizeof(struct fs_worker) * (size_t)shares);
   threads = (pthread_t *)fs_alloc(sizeof(pthread_t) * (size_t)shares);
   for (t = 0; t < shares; t++)
   {
      workers[t].first = (int)t;
      workers[t].step = (int)shares;
   }
   if (fs_threads == 1)
   {
      fs_read_vectors();
      fs_work(&workers[0]);
   }
   else
   {
      fs_overlap = 1;
      for (t = 0; t < shares; t++)
      {
         if (pthread_create(&threads[t], 0, fs_work, &workers[t]) != 0)
         {
            fputs("Fault simulator: cannot start a thread\n", stderr);
            exit(1);
         }
      }
      fs_read_vectors();
      for (t = 0; t < shares; t++) pthread_join(threads[t], 0);
   }
   for (t = 0; t < shares; t++)
   {
      struct fs_worker *wk = &workers[t];
      free(wk->good), free(wk->bad), free(wk->heap), free(wk->queued), free(wk->touched);
      free(wk->keep), free(wk->set), free(wk->state);
   }
   free(workers);
   free(threads);
}

int main(int argc, char **argv)
{
   long detected = 0, listed = 0;
   int f;
   fs_choose(argc, argv);
   fs_simulate();
   /* A slice names itself, so that the merge step can check its inputs. */
   if (fs_slice_given)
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
