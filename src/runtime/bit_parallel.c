/* Bit-parallel evaluation: each net is a 64-bit word holding one bit per
   vector, so one pass over the gates simulates 64 vectors.

   bit_table_loop: the gates as an operation table, for circuits too large
   for straight code. Needs bp_code[] (runs of operations with one head:
   the head, with the operator in bits 0-1 (copy, and, or, xor),
   complement in bit 2 and the input count from bit 3; the run's length;
   per operation the output word and the input words) and the net words
   bp_w[]. Provides bp_evaluate.

   bit_word_pass: the batch's input bits and the pass over them. Needs
   batch_loop.c, BATCH_INPUTS, bp_in[] and bp_out[] (pointers to the input
   and output words), bp_evaluate. Provides bp_lanes, bp_fields,
   bp_word_pass. */
#include <stdint.h>

#ifndef CKT_RUNTIME_BATCH_LOOP
#error "bit_parallel.c runs in batch_loop.c's batches: include it first"
#endif
#ifndef BATCH_INPUTS
#error "bit_parallel.c needs BATCH_INPUTS"
#endif

/* @text bit_table_loop */

/* A run of two-input operations of one kind, without a branch per
   operation. */
#define BP_RUN2(expr)                                      \
   for (k = 0; k < count; k++, c += 3)                     \
   {                                                       \
      uint64_t a = bp_w[c[1]], b = bp_w[c[2]];             \
      bp_w[c[0]] = (expr);                                 \
   }

static void bp_evaluate(void)
{
   const uint32_t *c = bp_code;
   const uint32_t *end = bp_code + sizeof bp_code / sizeof bp_code[0];
   while (c < end)
   {
      uint32_t head = c[0], count = c[1], n = head >> 3, k, j;
      c += 2;
      if (n == 2)
      {
         switch (head & 7)
         {
         case 1: BP_RUN2(a & b); continue;
         case 2: BP_RUN2(a | b); continue;
         case 3: BP_RUN2(a ^ b); continue;
         case 5: BP_RUN2(~(a & b)); continue;
         case 6: BP_RUN2(~(a | b)); continue;
         case 7: BP_RUN2(~(a ^ b)); continue;
         }
      }
      for (k = 0; k < count; k++, c += 1 + n)
      {
         uint64_t w = bp_w[c[1]];
         switch (head & 3)
         {
         case 1:
            for (j = 1; j < n; j++) w &= bp_w[c[1 + j]];
            break;
         case 2:
            for (j = 1; j < n; j++) w |= bp_w[c[1 + j]];
            break;
         case 3:
            for (j = 1; j < n; j++) w ^= bp_w[c[1 + j]];
            break;
         }
         if (head & 4) w = ~w;
         bp_w[c[0]] = w;
      }
   }
}
#undef BP_RUN2
/* @end */

/* @text bit_word_pass */

static uint64_t bp_lanes[BATCH_INPUTS + 1];  /* the batch's input bits */
static uint32_t bp_fields[BATCH_INPUTS + 1];

/* Evaluates the batch's vectors at once from bp_lanes, which it clears,
   and fills in their output lines. */
static void bp_word_pass(void)
{
   int i, k;
   for (i = 0; i < BATCH_INPUTS; i++)
   {
      *bp_in[i] = bp_lanes[i];
      bp_lanes[i] = 0;
   }
   bp_evaluate();
   if (BATCH_PRINT)
   {
      for (i = 0; i < BATCH_OUTPUTS; i++)
      {
         uint64_t w = *bp_out[i];
         for (k = 0; k < batch_count; k++) vout_buf[batch_line_at[k] + 2 * (size_t)i] = (char)('0' + ((w >> k) & 1));
      }
   }
}
/* @end */
