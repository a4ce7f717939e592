/* 64 x 64 bit transposition, for turning vectors read as bit rows (one
   word per vector) into words of 64 vectors (one per input) and back.
   Provides bp_transpose. */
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
/* @end */
