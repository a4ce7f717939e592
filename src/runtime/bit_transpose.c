/* 64 x 64 bit transposition, for turning vectors read as bit rows (one
   word per vector) into words of 64 vectors (one per input) and back.
   Provides bp_transpose and bp_rows_to_words. */
#include <stddef.h>
#include <stdint.h>

#define CKT_BIT_TRANSPOSE 1

/* @text bit_transpose */

/* Transposes a 64 x 64 bit matrix: bit j of a[k] trades places with bit k
   of a[j]. Six rounds, each swapping blocks half the size of the last:
   the upper j bits of a[k] with the lower j bits of a[k + j]. */
static void bp_transpose(uint64_t *a)
{
   uint64_t m = 0x00000000ffffffffULL;
   int j, b, k;
   for (j = 32; j != 0; j >>= 1, m ^= m << j)
      for (b = 0; b < 64; b += 2 * j)
         for (k = b; k < b + j; k++)
         {
            uint64_t t = ((a[k] >> j) ^ a[k + j]) & m;
            a[k] ^= t << j;
            a[k + j] ^= t;
         }
}

/* The first `count` of 64 bit rows (input i at bit i % 64 of word i / 64
   of a row; rows `stride` words apart) as the words of `inputs` inputs,
   vector k at bit k, a block of 64 inputs at a time: cheaper than setting
   a bit of every input's word per vector. */
static void bp_rows_to_words(const uint64_t *rows, size_t stride, int count, int inputs, uint64_t *words)
{
   uint64_t t[64];
   int w, k;
   for (w = 0; 64 * w < inputs; w++)
   {
      int n = inputs - 64 * w < 64 ? inputs - 64 * w : 64;
      for (k = 0; k < 64; k++) t[k] = k < count ? rows[(size_t)k * stride + (size_t)w] : 0;
      bp_transpose(t);
      for (k = 0; k < n; k++) words[64 * w + k] = t[k];
   }
}
/* @end */
