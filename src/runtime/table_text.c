/* Number tables as text: a generated simulator carries its large tables
   (the bit-parallel operations, the threaded code's records) as string
   literals, which C compilers read in a fraction of the time and memory
   that as many initializers take, and decodes them once before the first
   vector.

   Provides: text_numbers. Pasted by every writer of such a table; the
   guard keeps one copy in a simulator that has several. */
#include <stddef.h>

/* @text table_text */
#ifndef CKT_TABLE_TEXT
#define CKT_TABLE_TEXT 1
/* n numbers from the text p into to[]: four bits per character, the lowest
   first, 'a' to 'p' where more follow and 'A' to 'P' for the last; each
   stored less bias (a table that holds -1 is written with 1 added). */
static void text_numbers(const char *p, unsigned int *to, size_t n, unsigned int bias)
{
   size_t i;
   for (i = 0; i < n; i++)
   {
      unsigned int v = 0;
      int shift = 0;
      for (; *p >= 'a'; p++, shift += 4) v |= (unsigned int)(*p - 'a') << shift;
      to[i] = (v | (unsigned int)(*p++ - 'A') << shift) - bias;
   }
}
#endif
/* @end */
