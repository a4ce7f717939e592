/* Output values into the vector printer's buffer: vout_lx as printf's
   "%lx" prints them (no leading zeros; the event-driven simulators),
   vout_hex with a fixed number of digits (the word-level simulators).

   Needs: vector_io.c before it (vout_room, vout_buf).
   Provides: vout_lx, vout_hex. */

#ifndef CKT_RUNTIME_VECTOR_IO
#error "print_hex.c prints through vector_io.c: include it first"
#endif

/* @text print_lx */

static inline void vout_lx(unsigned long value, char last)
{
   char digits[2 * sizeof(unsigned long) + 1];
   int n = 0;
   size_t at;
   do
   {
      digits[n++] = "0123456789abcdef"[value & 15];
      value >>= 4;
   }
   while (value);
   at = vout_room((size_t)n + 1);
   while (n > 0) vout_buf[at++] = digits[--n];
   vout_buf[at] = last;
}
/* @end */

/* @text print_hex */

static void vout_hex(char *o, uint32_t value, int digits)
{
   int i;
   for (i = digits - 1; i >= 0; i--)
   {
      o[i] = "0123456789abcdef"[value & 15];
      value >>= 4;
   }
}
/* @end */
