/* The mixed simulation of cktevent -O: per batch of up to 64 vectors,
   either the threaded code vector by vector (quiet batches) or one
   bit-parallel pass (busy ones). A field whose value differs from the
   input's last one toggles the input, as the threaded code's splice does;
   the cost of a batch is the sum of the gates each toggled input reaches.

   Needs: bit_parallel.c before it, and
     HY_GATES, HY_EVENT_COST  gates in the circuit; word operations an
                     event costs
     HY_SIMULATE(stdout)  runs the threaded code on level list 0
     hy_reach[]      per input: the gates it reaches
     event_splice.c  (ev_first[], ev_splice_input)
     Outputs[]       the threaded code's output records
   Provides: batch_take, batch_finish, hy_run; mixed_workers (after
   batch_workers.c, with BW_CHAINED hy_group and BW_RESUME hy_resume):
   the groups of --threads N. */

#ifndef CKT_RUNTIME_BATCH_LOOP
#error "mixed_events.c needs batch_loop.c and bit_parallel.c before it"
#endif
#ifndef EV_INPUTS
#error "mixed_events.c splices inputs through event_splice.c: include it first"
#endif
#if !defined(HY_GATES) || !defined(HY_EVENT_COST) || !defined(HY_SIMULATE)
#error "mixed_events.c needs HY_GATES, HY_EVENT_COST and HY_SIMULATE"
#endif

/* @text mixed_simulation */

static uint32_t hy_value[BATCH_INPUTS + 1];  /* each input's last value read */
static uint64_t hy_bit[BATCH_INPUTS + 1];    /* each input's bit: a new value toggles it */
static uint64_t hy_event_bit[BATCH_INPUTS + 1];  /* the bit the threaded code holds */
static uint64_t hy_cost;                     /* estimated gates the batch's changes reach */

/* Without branches: whether a field changed is as good as random. */
static void batch_take(const char *line, size_t len)
{
   int i;
   uint64_t cost = 0;
   vin_checked_fields(line, len, bp_fields, BATCH_INPUTS);
   for (i = 0; i < BATCH_INPUTS; i++)
   {
      uint64_t changed = bp_fields[i] != hy_value[i];
      hy_value[i] = bp_fields[i];
      hy_bit[i] ^= changed;
      cost += hy_reach[i] & (0 - changed);
      bp_lanes[i] |= hy_bit[i] << batch_count;
   }
   hy_cost += cost < HY_GATES ? cost : HY_GATES;
}

/* The batch through the threaded code: each vector's toggled inputs are
   spliced into level list 0, as the standard main program does. */
static void hy_event_pass(void)
{
   int i, k;
   for (k = 0; k < batch_count; k++)
   {
      for (i = 0; i < BATCH_INPUTS; i++)
      {
         if (((bp_lanes[i] >> k) & 1) == hy_event_bit[i]) continue;
         hy_event_bit[i] ^= 1;
         if (ev_first[i] >= 0) ev_splice_input(i);
      }
      HY_SIMULATE(stdout);
      if (BATCH_PRINT)
      {
         for (i = 0; i < BATCH_OUTPUTS; i++)
            vout_buf[batch_line_at[k] + 2 * (size_t)i] = (char)('0' + ((long)Outputs[i]->Gate & 1));
      }
   }
   for (i = 0; i < BATCH_INPUTS; i++) bp_lanes[i] = 0;
}

/* An event costs about as much as HY_EVENT_COST word operations. */
static void batch_finish(void)
{
   if (batch_count == 0) return;
   if (hy_cost * HY_EVENT_COST < HY_GATES)
      hy_event_pass();
   else
      bp_word_pass();
   hy_cost = 0;
   batch_count = 0;
}

static void hy_run(void)
{
   bp_start();
   batch_run();
}
/* @end */

#ifdef CKT_RUNTIME_BATCH_WORKERS
/* @text mixed_workers */

/* A group on a worker process (--threads N): each input's bit toggles
   where its field changes, so a group's bits depend on every vector before
   it. The worker reads the whole group first, with each input's toggles
   counted from the group's first vector; then it waits for the state after
   the group before (each input's bit and last field), publishes the state
   after its own and evaluates its batches, every one by the bit-parallel
   pass (the threaded code would print the same). */
static uint64_t *hy_group_lanes;       /* per batch of the group, per input */
static size_t hy_group_line_at[64 * BW_GROUP];
static uint32_t hy_group_first[BATCH_INPUTS + 1];  /* the first vector's fields */

static void hy_group(struct bw_slot *s, long group)
{
   char *p = s->in, *end = s->in + s->in_len;
   size_t o = 0, len;
   long k, vectors = 0;
   int i, b, batches;
   static uint64_t rel[BATCH_INPUTS + 1];
   if (!hy_group_lanes)
   {
      hy_group_lanes = (uint64_t *)calloc((size_t)BW_GROUP * (BATCH_INPUTS + 1), sizeof(uint64_t));
      if (!hy_group_lanes) vio_out_of_memory();
   }
   memset(hy_group_lanes, 0, (size_t)BW_GROUP * (BATCH_INPUTS + 1) * sizeof(uint64_t));
   memset(rel, 0, sizeof rel);
   bw_group_start(s);
   while (p < end)
   {
      char *line = bw_line(&p, end, &len);
      uint64_t *lanes = hy_group_lanes + (size_t)(vectors / 64) * (BATCH_INPUTS + 1);
      if (len == 0 || line[0] == '*')
      {
         o += bw_echo(s->out + o, line, len);
         continue;
      }
      vin_checked_fields(line, len, bp_fields, BATCH_INPUTS);
      for (i = 0; i < BATCH_INPUTS; i++)
      {
         if (vectors == 0)
            hy_group_first[i] = bp_fields[i];
         else
            rel[i] ^= bp_fields[i] != hy_value[i];
         hy_value[i] = bp_fields[i];
         lanes[i] |= rel[i] << (vectors % 64);
      }
      hy_group_line_at[vectors++] = o;
      memcpy(s->out + o, bw_template, bw_line_size);
      o += bw_line_size;
   }
   /* The state after the group before: all inputs 0 before the first. */
   if (group > 0)
   {
      struct bw_slot *before = bw_slot(group - 1);
      while (sem_wait(&before->chained) != 0)
         ;
      memcpy(hy_bit, before->chain_bits, sizeof hy_bit);
      if (vectors == 0) memcpy(hy_value, before->chain_values, sizeof hy_value);
      for (i = 0; vectors > 0 && i < BATCH_INPUTS; i++)
         hy_bit[i] ^= hy_group_first[i] != before->chain_values[i];
   }
   else
   {
      memset(hy_bit, 0, sizeof hy_bit);
      if (vectors == 0) memset(hy_value, 0, sizeof hy_value);
      for (i = 0; vectors > 0 && i < BATCH_INPUTS; i++) hy_bit[i] = hy_group_first[i] != 0;
   }
   /* hy_bit: each input's bit at the group's first vector */
   for (i = 0; i < BATCH_INPUTS; i++)
   {
      s->chain_bits[i] = hy_bit[i] ^ rel[i];
      s->chain_values[i] = hy_value[i];
   }
   sem_post(&s->chained);
   vout_buf = s->out;
   batches = (int)((vectors + 63) / 64);
   for (b = 0; b < batches; b++)
   {
      uint64_t *lanes = hy_group_lanes + (size_t)b * (BATCH_INPUTS + 1);
      batch_count = vectors - 64L * b < 64 ? (int)(vectors - 64L * b) : 64;
      for (k = 0; k < batch_count; k++) batch_line_at[k] = hy_group_line_at[64 * b + k];
      for (i = 0; i < BATCH_INPUTS; i++) bp_lanes[i] = lanes[i] ^ (0 - hy_bit[i]);
      bp_word_pass();
   }
   batch_count = 0;
   bw_group_end(s, o);
}

/* The main process takes the run over after the group in `last`. */
static void hy_resume(struct bw_slot *last)
{
   memcpy(hy_bit, last->chain_bits, sizeof hy_bit);
   memcpy(hy_value, last->chain_values, sizeof hy_value);
}
/* @end */
#endif
