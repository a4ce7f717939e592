/* Bit-parallel evaluation: each net is a 64-bit word holding one bit per
   vector, so one pass over the gates simulates 64 vectors.

   bit_table_loop: the gates as an operation table, for circuits too large
   for straight code. Needs bp_code[BP_CODE_SIZE] and its text
   bp_code_text (table_text.c's text_numbers decodes it), the net words
   bp_w[]. The table: runs of operations with
   one head: the head, with the operator in bits 0-1 (copy, and, or, xor),
   complement in bit 2 and the input count from bit 3; the run's length;
   per operation the output word and the input words. Provides bp_decode
   (the table from its text, called before the first pass) and
   bp_evaluate.

   bit_word_pass: the batch's input bits and the pass over them. Needs
   batch_loop.c, bit_transpose.c, BATCH_INPUTS, bp_in[] and bp_out[] (pointers to the input
   and output words), bp_evaluate. Provides bp_lanes, bp_fields,
   bp_word_pass. */
#include <stdint.h>

#ifndef CKT_RUNTIME_BATCH_LOOP
#error "bit_parallel.c runs in batch_loop.c's batches: include it first"
#endif
#ifndef BATCH_INPUTS
#error "bit_parallel.c needs BATCH_INPUTS"
#endif
#ifndef CKT_BIT_TRANSPOSE
#error "bit_parallel.c turns bit rows into words with bit_transpose.c: include it first"
#endif
#ifndef CKT_TABLE_TEXT
#error "bit_parallel.c decodes its operation table with table_text.c: include it first"
#endif

/* @text bit_table_loop */

/* The table from its text. */
static void bp_decode(void)
{
   text_numbers(bp_code_text, bp_code, BP_CODE_SIZE, 0);
}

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
   const uint32_t *end = bp_code + BP_CODE_SIZE;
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

/* Vectors as bit rows (input i at bit i % 64 of word i / 64), turned into
   the input words by bp_rows_to_words. */
#define BP_ROW_WORDS ((BATCH_INPUTS + 63) / 64)
static uint64_t bp_rows[64][BP_ROW_WORDS + 1];
static int bp_rows_taken;  /* whether this batch came in as rows (bit_main.c) */

/* The output words into the batch's output lines (digit of output i at
   2 * i), a block of 64 outputs at a time turned into one row per vector;
   four digits of a row by one 64-bit store, its bits spread to the even
   bytes by a multiply. */
static void bp_print_lines(void)
{
   uint64_t t[64];
   unsigned w, j, n; /* unsigned: gcc -O2 then sees the loops end */
   int k;
   for (w = 0; 64 * w < BATCH_OUTPUTS; w++)
   {
      n = BATCH_OUTPUTS - 64 * w < 64 ? BATCH_OUTPUTS - 64 * w : 64;
      if (n < 16)
      {
         /* too few for the transposition to pay */
         for (j = 64 * w; j < BATCH_OUTPUTS; j++)
         {
            uint64_t bits = *bp_out[j];
            for (k = 0; k < batch_count; k++) vout_buf[batch_line_at[k] + 2 * (size_t)j] = (char)('0' + ((bits >> k) & 1));
         }
         break;
      }
      for (j = 0; j < 64; j++) t[j] = j < n ? *bp_out[64 * w + j] : 0;
      bp_transpose(t);
      for (k = 0; k < batch_count; k++)
      {
         char *o = vout_buf + batch_line_at[k] + 128 * (size_t)w;
         uint64_t bits = t[k];
         j = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
         for (; j + 4 <= n; j += 4, bits >>= 4)
         {
            uint64_t x;
            memcpy(&x, o + 2 * j, 8);
            x = (x & ~0x0001000100010001ULL) | (((bits & 15) * 0x0000200040008001ULL) & 0x0001000100010001ULL);
            memcpy(o + 2 * j, &x, 8);
         }
#endif
         for (; j < n; j++, bits >>= 1) o[2 * j] = (char)('0' + (bits & 1));
      }
   }
}

/* Evaluates the batch's vectors at once from bp_lanes (or the rows), which
   it clears, and fills in their output lines. */
static void bp_word_pass(void)
{
   int i;
   if (bp_rows_taken)
   {
      bp_rows_to_words(&bp_rows[0][0], BP_ROW_WORDS + 1, batch_count, BATCH_INPUTS, bp_lanes);
      bp_rows_taken = 0;
   }
   for (i = 0; i < BATCH_INPUTS; i++)
   {
      *bp_in[i] = bp_lanes[i];
      bp_lanes[i] = 0;
   }
   bp_evaluate();
   if (BATCH_PRINT) bp_print_lines();
}
/* @end */
