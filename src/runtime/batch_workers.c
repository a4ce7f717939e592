/* Worker processes for the bit-parallel simulator (--threads N): the main
   process maps an input file and cuts it by size into groups of whole
   lines, finding one line end per group (or reads a pipe straight into
   memory it shares with N workers, forked once the net words are set up,
   and cuts it into groups of up to 16 batches of 64 vectors); each worker
   takes every N-th group, reads its fields, checks them, evaluates its
   batches up to a "quit", makes its output text (comment lines in place)
   and writes it once the group before is written; the main process waits
   for the groups in input order and adds up the workers' vector counts
   and vector-check counts, so the output and messages are those of one
   process. Processes rather than threads: the generated net words stay
   plain file-scope variables (thread-local ones cost the C compiler a
   third more time), and each worker has its own copy of them.

   Needs: batch_loop.c, bit_parallel.c, vector_io.c and the waveform
   writer (VCD_USAGE) before it, and batch_take (as the -O main program
   defines it).
   Provides: bw_threads and bw_workers (threads_option: takes --threads N
   out of the arguments, also for the -O simulators that keep one
   process), bw_run (the batch loop on the workers; 0 when it cannot start
   them). */
#define CKT_RUNTIME_BATCH_WORKERS 1

#ifndef CKT_RUNTIME_BATCH_LOOP
#error "batch_workers.c runs batch_loop.c's batches: include it first"
#endif

/* @text threads_option */

static long bw_workers = 1;  /* --threads N: worker processes */

static void bw_threads_refuse(void)
{
   fprintf(stderr, "%s: --threads needs a number of threads from 0 (one per core) to 1024\n", vchk_program);
   fprintf(stderr, "usage: %s %s\n", vchk_program, VCD_USAGE);
   exit(2);
}

/* Takes "--threads N" and "--threads=N" out of the arguments; 0 means one
   worker per core. Other arguments stay for vcd_open. */
static void bw_threads(int *argc, char **argv)
{
   int i, kept = 1;
   for (i = 1; i < *argc; i++)
   {
      const char *value = 0;
      char *end;
      if (strcmp(argv[i], "--threads") == 0)
      {
         if (i + 1 >= *argc) bw_threads_refuse();
         value = argv[++i];
      }
      else if (strncmp(argv[i], "--threads=", 10) == 0)
         value = argv[i] + 10;
      else
      {
         argv[kept++] = argv[i];
         continue;
      }
      errno = 0;
      bw_workers = strtol(value, &end, 10);
      if (end == value || *end != '\0' || errno || bw_workers < 0 || bw_workers > 1024) bw_threads_refuse();
      if (bw_workers == 0) bw_workers = sysconf(_SC_NPROCESSORS_ONLN);
      if (bw_workers < 1) bw_workers = 1;
   }
   argv[kept] = 0;
   *argc = kept;
}

/* @end */

/* @text batch_workers */

#include <errno.h>
#include <poll.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Batches go to the workers in groups of up to BW_GROUP: fewer hand-overs
   between the processes. */
#define BW_GROUP 16

/* One group of batches in shared memory: its text as read, whole lines,
   then room for its output text. */
struct bw_slot
{
   sem_t ready, done;        /* posted by the main process, by the worker */
   sem_t chained;            /* posted by the worker when chain_* hold the
                                state after the group (BW_CHAINED) */
   sem_t turn;               /* posted when the group before is written */
   int write_error;          /* errno of a failed write of the output */
   int start_first;          /* vin_first at the group's first line */
   int vectors;              /* vector lines the main process counted in the
                                group; -1: the worker stops */
   long seen;                /* vector lines the worker took */
   int quit;                 /* the worker met "quit", quit_end bytes in */
   size_t quit_end;
   size_t in_len, out_len;
   size_t map_at;            /* where the group's text begins in the mapped
                                input; BW_IN_SLOT: it is in the slot */
   long check_count[3], check_first[3];
   char *in, *out;           /* the areas after the header */
   uint64_t *chain_bits;     /* per input, for the next group */
   uint32_t *chain_values;
};

#define BW_IN_SLOT ((size_t)-1)

/* Input from a regular file is mapped before the workers start: the main
   process only finds the lines' ends in it and each worker copies its
   group's text into its slot, so the text is not copied twice and the
   copying is shared out. */
static const char *bw_map;  /* the input from the file offset on, or none */
static size_t bw_map_len;
static off_t bw_map_offset;  /* the file offset of bw_map[0] */

static struct bw_slot **bw_slot_at;  /* the slots, in the shared area */
static int bw_slot_count;            /* three per worker */
static size_t bw_in_cap, bw_out_cap, bw_line_size;
static char *bw_template;            /* an output line of zeros */
static pid_t *bw_pids;
static struct bw_slot *bw_slot(long batch);
#ifdef BW_CHAINED
/* A simulator whose batches depend on the vectors before them processes a
   group with BW_CHAINED(slot, group): the state after group - 1 is in that
   group's slot once its chained semaphore is posted; BW_RESUME(slot) takes
   that state over in the main process. */
static void BW_CHAINED(struct bw_slot *s, long group);
static void BW_RESUME(struct bw_slot *last);
#endif

/* A comment or empty line written at out as vout_echo writes it (up to a
   zero byte where the line holds one); the bytes written. */
static size_t bw_echo(char *out, const char *line, size_t len)
{
   size_t n = strlen(line);
   memcpy(out, line, n);
   if (n == len) out[n++] = '\n';
   return n;
}

/* A line of the group's text as the reader gives it: its line end made a
   zero byte, a CR before it taken off; the length. */
static size_t bw_cut_line(char *line, const char *end)
{
   char *nl = (char *)memchr(line, '\n', (size_t)(end - line));
   size_t len = (size_t)(nl - line);
   *nl = '\0';
   vchk_crlf(line, &len);
   return len;
}

/* The group's next line from *p on (cut as above, *len its length); *p
   moves past it. */
static char *bw_line(char **p, const char *end, size_t *len)
{
   char *line = *p;
   *p = (char *)memchr(line, '\n', (size_t)(end - line)) + 1;
   *len = bw_cut_line(line, end);
   return line;
}

/* The vector checks of a group count from 0 (the main process adds the
   vectors before the group); at its end its output's length, its vectors
   and its counts go to the slot. */
static void bw_group_start(const struct bw_slot *s)
{
   vchk_vector = 0;
   memset(vchk_count, 0, sizeof vchk_count);
   vin_first = s->start_first;
}

static void bw_group_end(struct bw_slot *s, size_t out_len)
{
   int kind;
   s->out_len = out_len;
   s->seen = vchk_vector;
   for (kind = 0; kind < 3; kind++)
   {
      s->check_count[kind] = vchk_count[kind];
      s->check_first[kind] = vchk_first[kind];
   }
}

/* The worker's output text of its group (its own memory, or the slot's). */
static char *bw_text;
static int *bw_halt;  /* shared: set once a group met "quit"; later groups
                         write nothing */

#ifndef BW_CHAINED
static size_t bw_text_size;

/* Room for `more` bytes of output text after the first `o`. */
static void bw_room(size_t o, size_t more)
{
   if (o + more > bw_text_size) bw_text = vio_grow(bw_text, &bw_text_size, o + more);
}

/* The worker's part: fields, checks, evaluation and output text of one
   group, up to a "quit" (a group cut by size may hold one). The output
   lines go where bp_word_pass writes them: vout_buf is the worker's own
   text. */
static void bw_process(struct bw_slot *s)
{
   char *p = s->in, *end = s->in + s->in_len;
   size_t o = 0, len;
   batch_count = 0;
   bw_group_start(s);
   while (p < end)
   {
      char *line = bw_line(&p, end, &len);
      int kind = vin_line_kind(line, len);
      if (kind == VIN_QUIT)
      {
         s->quit = 1;
         s->quit_end = (size_t)(p - s->in);
         break;
      }
      if (kind == VIN_ECHO)
      {
         bw_room(o, len + 1);
         o += bw_echo(bw_text + o, line, len);
         continue;
      }
      batch_take(line, len);
      bw_room(o, bw_line_size);
      batch_line_at[batch_count] = o;
      memcpy(bw_text + o, bw_template, bw_line_size);
      o += bw_line_size;
      if (++batch_count == 64)
      {
         vout_buf = bw_text;
         bp_word_pass();
         batch_count = 0;
      }
   }
   vout_buf = bw_text;
   if (batch_count) bp_word_pass();
   batch_count = 0;
   bw_group_end(s, o);
}
#endif

/* Writes a group's output once the group before it is written, so that
   the workers write the output in input order and the writing is shared
   out too. A failed write is left to the main process (write_error). */
static void bw_write_group(struct bw_slot *s, long group)
{
   size_t at = 0;
   while (sem_wait(&s->turn) != 0)
      ;
   while (at < s->out_len && !*bw_halt)
   {
      ssize_t n = write(1, bw_text + at, s->out_len - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
      {
         s->write_error = n < 0 ? errno : EIO;
         break;
      }
      at += (size_t)n;
   }
   if (s->quit) *bw_halt = 1;
   sem_post(&bw_slot(group + 1)->turn);
}

static void bw_work(int w)
{
   long b;
   signal(SIGPIPE, SIG_IGN);
   for (b = w;; b += bw_workers)
   {
      struct bw_slot *s = bw_slot(b);
      while (sem_wait(&s->ready) != 0)
         ;
      if (s->vectors < 0) _exit(0);
      if (s->map_at != BW_IN_SLOT) memcpy(s->in, bw_map + s->map_at, s->in_len);
#ifdef BW_CHAINED
      BW_CHAINED(s, b);
      bw_text = s->out;
#else
      bw_process(s);
#endif
      bw_write_group(s, b);
      sem_post(&s->done);
   }
}

/* Waits for a slot's batch; a worker that ended early ends the run. */
static void bw_wait_done(struct bw_slot *s)
{
   for (;;)
   {
      struct timespec until;
      int status;
      clock_gettime(CLOCK_REALTIME, &until);
      until.tv_sec += 1;
      if (sem_timedwait(&s->done, &until) == 0) return;
      if (errno != ETIMEDOUT && errno != EINTR) break;
      if (waitpid(-1, &status, WNOHANG) > 0) break;
   }
   fprintf(stderr, "%s: a worker process ended unexpectedly\n", vchk_program);
   exit(1);
}

static long bw_done_vectors;  /* vectors of the groups waited for */
static int bw_quit_seen;      /* a group waited for met "quit" ... */
static size_t bw_quit_at;     /* ... and the mapped input ends here */

/* Waits for a group to be written and adds its vectors and check counts to
   the run's (none after a "quit"). Where the output is a closed pipe, the
   main process ends as one process would have ended on writing to it. */
static void bw_print(struct bw_slot *s)
{
   int kind;
   bw_wait_done(s);
   if (s->write_error == EPIPE)
   {
      signal(SIGPIPE, SIG_DFL);
      raise(SIGPIPE);
   }
   if (bw_quit_seen) return;
   for (kind = 0; kind < 3; kind++)
   {
      if (!s->check_count[kind]) continue;
      if (!vchk_count[0] && !vchk_count[1] && !vchk_count[2]) atexit(vchk_report);
      if (!vchk_count[kind]) vchk_first[kind] = bw_done_vectors + s->check_first[kind];
      vchk_count[kind] += s->check_count[kind];
   }
   bw_done_vectors += s->seen;
   if (s->quit)
   {
      bw_quit_seen = 1;
      bw_quit_at = s->map_at + s->quit_end;
   }
}

/* Whether input is waiting, so that a read would not block. */
static int bw_input_waiting(void)
{
   struct pollfd in;
   in.fd = 0;
   in.events = POLLIN;
   in.revents = 0;
   return poll(&in, 1, 0) > 0;
}

/* Shared memory for the slots; 0 when it cannot be had. Batches of long
   lines hold fewer than 64 vectors; a line longer than a slot holds is
   simulated by the main process. */
static int bw_start(void)
{
   size_t header = (sizeof(struct bw_slot) + 63) / 64 * 64, each, k, i;
   char *area;
   bw_line_size = BATCH_OUTPUTS ? 2 * (size_t)BATCH_OUTPUTS : 1;
   bw_in_cap = 64 * BW_GROUP * (2 * (size_t)BATCH_INPUTS + 2 + sizeof(size_t)) * 2 + (1 << 20);
   if (bw_in_cap > ((size_t)1 << 26)) bw_in_cap = (size_t)1 << 26;
#ifdef BW_CHAINED
   bw_out_cap = bw_in_cap + 64 * BW_GROUP * bw_line_size;
#else
   bw_out_cap = 0;  /* the workers make their output in memory of their own */
#endif
   bw_slot_count = (int)bw_workers * 3;
   each = (header + (bw_in_cap + bw_out_cap + 63) / 64 * 64 + 12 * ((size_t)BATCH_INPUTS + 1) + 63) / 64 * 64;
   area = (char *)mmap(0, each * (size_t)bw_slot_count + 64, PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
   if (area == MAP_FAILED) return 0;
   bw_halt = (int *)(area + each * (size_t)bw_slot_count);
   bw_slot_at = (struct bw_slot **)calloc((size_t)bw_slot_count, sizeof *bw_slot_at);
   bw_pids = (pid_t *)calloc((size_t)bw_workers, sizeof *bw_pids);
   bw_template = (char *)malloc(bw_line_size);
   if (!bw_slot_at || !bw_pids || !bw_template) vio_out_of_memory();
   for (i = 0; i < (size_t)BATCH_OUTPUTS; i++)
   {
      bw_template[2 * i] = '0';
      bw_template[2 * i + 1] = ',';
   }
   bw_template[bw_line_size - 1] = '\n';
   for (k = 0; k < (size_t)bw_slot_count; k++)
   {
      struct bw_slot *s = (struct bw_slot *)(area + k * each);
      s->in = (char *)s + header;
      s->out = s->in + bw_in_cap;
      s->chain_bits = (uint64_t *)((char *)s + header + (bw_in_cap + bw_out_cap + 63) / 64 * 64);
      s->chain_values = (uint32_t *)(s->chain_bits + BATCH_INPUTS + 1);
      if (sem_init(&s->ready, 1, 0) != 0 || sem_init(&s->done, 1, 0) != 0 || sem_init(&s->chained, 1, 0) != 0 ||
          sem_init(&s->turn, 1, k == 0) != 0)
         return 0;
      bw_slot_at[k] = s;
   }
   return 1;
}

static struct bw_slot *bw_slot(long batch) { return bw_slot_at[batch % bw_slot_count]; }

/* Stops the workers started so far: each takes a batch of -1 vectors. */
static void bw_stop(long next, int started)
{
   int w;
   for (w = 0; w < started; w++, next++)
   {
      struct bw_slot *s = bw_slot(next);
      s->vectors = -1;
      sem_post(&s->ready);
   }
   for (w = 0; w < started; w++) waitpid(bw_pids[w], 0, 0);
}

/* The reading side: the main process reads the input straight into the
   slot of the group being filled and only finds its lines' ends, the
   comment lines and "quit"; the workers do the rest. */
static long bw_next, bw_printed, bw_vectors;
static struct bw_slot *bw_filling;  /* the group being filled, or none */
static size_t bw_scanned;           /* its text up to here is whole lines */
static double bw_handed;            /* bytes of the groups handed over */

static void bw_print_all(void)
{
   while (bw_printed < bw_next) bw_print(bw_slot(bw_printed++));
}

/* A fresh group that starts with `carry` bytes of a line begun before. */
static void bw_new_group(const char *carry, size_t n)
{
   while (bw_next - bw_printed >= bw_slot_count) bw_print(bw_slot(bw_printed++));
   bw_filling = bw_slot(bw_next);
   bw_filling->start_first = vin_first;
   bw_filling->vectors = 0;
   bw_filling->quit = 0;
   bw_filling->map_at = BW_IN_SLOT;
   bw_filling->write_error = 0;
   memmove(bw_filling->in, carry, n);
   bw_filling->in_len = n;
   bw_scanned = 0;
}

/* Hands the group's whole lines to its worker; what follows them starts
   the next group. */
static void bw_hand_over(void)
{
   struct bw_slot *s = bw_filling;
   size_t rest = s->in_len - bw_scanned;
   if (bw_scanned == 0) return;
   s->in_len = bw_scanned;
   bw_handed += (double)bw_scanned;
   sem_post(&s->ready);
   bw_next++;
   bw_new_group(s->in + bw_scanned, rest);
}

/* A line longer than a group holds: the rest of the run is this process's.
   The groups so far are printed, the workers stop, the state after the
   last group is taken over (BW_RESUME, for a chained simulator) and the
   text not yet simulated (n bytes at rest) goes back to the reader. */
static void bw_hand_back(const char *rest, size_t n)
{
   bw_print_all();
#ifdef BW_CHAINED
   if (bw_next > 0)
   {
      struct bw_slot *last = bw_slot(bw_next - 1);
      while (sem_wait(&last->chained) != 0)
         ;
      BW_RESUME(last);
   }
#endif
   bw_stop(bw_next, (int)bw_workers);
   vchk_vector = bw_done_vectors;
   vin_buf = vio_grow(vin_buf, &vin_cap, n + (1 << 17));
   memcpy(vin_buf, rest, n);
   vin_len = n;
   vin_pos = 0;
}

/* What the line from p to its line end nl is to the reader ("quit",
   comment or vector; vin_line_kind), without cutting it out of the text. */
static int bw_kind(const char *p, const char *nl)
{
   size_t len = (size_t)(nl - p);
   if (len > 0 && p[len - 1] == '\r') len--;
   return vin_line_kind(p, len);
}

/* Maps standard input when it is a regular file with text after its
   offset; bw_map stays null otherwise. */
static void bw_map_input(void)
{
   struct stat st;
   off_t at = lseek(0, 0, SEEK_CUR), page = (off_t)sysconf(_SC_PAGESIZE), from;
   void *m;
   if (at < 0 || page <= 0 || fstat(0, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= at) return;
   from = at / page * page;
   m = mmap(0, (size_t)(st.st_size - from), PROT_READ, MAP_PRIVATE, 0, from);
   if (m == MAP_FAILED) return;
   bw_map = (const char *)m + (at - from);
   bw_map_len = (size_t)(st.st_size - at);
   bw_map_offset = at;
}

#ifdef BW_CHAINED
/* The groups of a mapped input: as the reading loop below cuts them, from
   the mapping (a chained group holds at most 64 * BW_GROUP vectors). The
   file offset ends after the text taken (after "quit" where it stops the
   run), as if it had been read. 1 when the input was done; 0 when a line
   longer than a group holds hands the rest back, the offset at its
   start. */
static int bw_feed_mapped(void)
{
   const char *p = bw_map, *end = bw_map + bw_map_len;
   for (;;)
   {
      struct bw_slot *s = bw_filling;
      const char *start = p, *nl = 0;
      int quit = 0;
      while (s->vectors < 64 * BW_GROUP && (nl = (const char *)memchr(p, '\n', (size_t)(end - p))) != 0 &&
             (size_t)(nl + 1 - start) <= bw_in_cap)
      {
         int kind = bw_kind(p, nl);
         if (kind == VIN_QUIT)
         {
            quit = 1;
            break;
         }
         p = nl + 1;
         if (kind == VIN_VECTOR)
         {
            bw_vectors++;
            s->vectors++;
         }
      }
      if (p > start)
      {
         s->map_at = (size_t)(start - bw_map);
         s->in_len = bw_scanned = (size_t)(p - start);
         bw_hand_over();
      }
      if (quit || !nl)
      {
         lseek(0, bw_map_offset + (off_t)(quit ? nl + 1 - bw_map : end - bw_map), SEEK_SET);
         return 1;
      }
      if (p == start)
      {
         lseek(0, bw_map_offset + (off_t)(p - bw_map), SEEK_SET);
         bw_hand_back("", 0);
         return 0;
      }
   }
}
#else
/* The last line end in the n bytes at p, or none. */
static const char *bw_last_line_end(const char *p, size_t n)
{
   while (n > 0)
      if (p[--n] == '\n') return p + n;
   return 0;
}

/* Whether the line that ends at nl (its line end), from no earlier than
   `from`, is a comment or empty line. */
static int bw_echo_line(const char *from, const char *nl)
{
   const char *start = bw_last_line_end(from, (size_t)(nl - from));
   size_t len;
   start = start ? start + 1 : from;
   len = (size_t)(nl - start);
   if (len > 0 && start[len - 1] == '\r') len--;
   return len == 0 || start[0] == '*';
}

/* The groups of a mapped input, cut by size: the whole lines from p up to
   the first line end at least bw_cut bytes on (or all that are left), so
   that the main process reads no more of the text than that line end and
   the last line's first character; the workers count the vectors and
   stop at "quit". The file offset ends after the text taken (after "quit"
   where a worker met it), as if it had been read. 1 when the input was
   done; 0 when a line longer than a group holds hands the rest back, the
   offset at its start. */
static int bw_feed_cut(void)
{
   const char *p = bw_map, *end = bw_map + bw_map_len, *nl;
   /* about 64 * BW_GROUP lines of one-digit fields, at most half a slot */
   size_t cut = 64 * BW_GROUP * (2 * (size_t)BATCH_INPUTS + 1);
   if (cut > bw_in_cap / 2) cut = bw_in_cap / 2;
   while (!bw_quit_seen && p < end)
   {
      size_t left = (size_t)(end - p);
      nl = left > cut ? (const char *)memchr(p + cut - 1, '\n', left - (cut - 1)) : 0;
      if (nl && (size_t)(nl + 1 - p) > bw_in_cap) nl = 0;
      if (!nl) nl = bw_last_line_end(p, left > cut ? cut - 1 : left);
      if (!nl)
      {
         if (left <= cut) break;  /* a last line without its end: not a line */
         /* a line longer than a group holds: the rest is this process's */
         bw_print_all();
         if (bw_quit_seen) break;
         lseek(0, bw_map_offset + (off_t)(p - bw_map), SEEK_SET);
         bw_hand_back("", 0);
         return 0;
      }
      bw_filling->map_at = (size_t)(p - bw_map);
      bw_filling->in_len = bw_scanned = (size_t)(nl + 1 - p);
      vin_first = !bw_echo_line(p, nl);
      bw_hand_over();
      p = nl + 1;
   }
   bw_print_all();
   lseek(0, bw_map_offset + (off_t)(bw_quit_seen ? bw_quit_at : bw_map_len), SEEK_SET);
   return 1;
}
#endif

/* How much to read into the group: about what its remaining vector lines
   take at the input's bytes per vector so far, so that little of the next
   group's text is read into it and moved over at the hand-over. */
static size_t bw_read_size(const struct bw_slot *s)
{
   size_t room = bw_in_cap - s->in_len;
   double want;
   if (bw_vectors - s->vectors == 0) return room;
   want = bw_handed / (double)(bw_vectors - s->vectors) * (double)(64 * BW_GROUP - s->vectors) + 4096.0;
   return want < (double)room ? (size_t)want : room;
}

/* batch_run with the groups evaluated by the workers: 1 when it read the
   whole input; 0 when batch_run is to read it, or the rest of it (the
   workers could not be started, or a line is longer than a group). */
static int bw_run(void)
{
   int w;
   pid_t main_pid = getpid();
   if (!bw_start()) return 0;
   bw_map_input();
   fflush(stdout);
   for (w = 0; w < bw_workers; w++)
   {
      pid_t pid = fork();
      if (pid < 0)
      {
         bw_stop(0, w);
         return 0;
      }
      if (pid == 0)
      {
         /* ends with the main process, however that ends */
         prctl(PR_SET_PDEATHSIG, SIGKILL);
         if (getppid() != main_pid) _exit(0);
         bw_work(w);
      }
      bw_pids[w] = pid;
   }
   bw_new_group("", 0);
   if (bw_map)
   {
#ifdef BW_CHAINED
      if (!bw_feed_mapped()) return 0;
#else
      if (!bw_feed_cut()) return 0;
#endif
      bw_print_all();
      bw_stop(bw_next, (int)bw_workers);
      return 1;
   }
   for (;;)
   {
      struct bw_slot *s = bw_filling;
      char *line = s->in + bw_scanned, *nl;
      ssize_t got;
      int quit = 0;
      while ((nl = (char *)memchr(line, '\n', s->in_len - bw_scanned)) != 0)
      {
         int kind = bw_kind(line, nl);
         if (kind == VIN_QUIT)
         {
            quit = 1;
            break;
         }
         bw_scanned = (size_t)(nl + 1 - s->in);
         line = nl + 1;
         if (kind == VIN_VECTOR)
         {
            bw_vectors++;
            if (++s->vectors == 64 * BW_GROUP)
            {
               bw_hand_over();
               s = bw_filling;
               line = s->in;
            }
         }
      }
      if (quit) break;
      if (s->in_len == bw_in_cap)
      {
         /* full: its lines go; a line that fills a group alone is long */
         if (bw_scanned > 0)
         {
            bw_hand_over();
            continue;
         }
         bw_hand_back(s->in, s->in_len);
         return 0;
      }
      /* before a read that would wait, everything so far is printed */
      if (!bw_input_waiting())
      {
         bw_hand_over();
         bw_print_all();
         fflush(stdout);
         s = bw_filling;
      }
      do
         got = read(0, s->in + s->in_len, bw_read_size(s));
      while (got < 0 && errno == EINTR);
      if (got <= 0) break;
      s->in_len += (size_t)got;
   }
   bw_hand_over();
   bw_print_all();
   bw_stop(bw_next, (int)bw_workers);
   return 1;
}
/* @end */
