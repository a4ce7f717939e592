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
   Provides: batch_take, batch_finish, hy_run. */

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
