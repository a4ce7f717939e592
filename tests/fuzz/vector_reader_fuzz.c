/* Fuzz target: the simulators' vector reader, checks and printer on any
   input, held whole in the reader's buffer as if read. Every vector line
   is also read by the one-pass reader of one-bit lines, which must give
   the values and warnings of the checks and the general reader. */
#include <stddef.h>
#include <stdint.h>

#define VCHK_INPUTS 9
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 1, 1, 1, 1, 4, 13, 32, 1, 0};
#include "vector_check.c"
#include "vector_io.c"
#include "print_hex.c"

#include <stdlib.h>

static void check_one_pass(const char *line, size_t len, uint32_t *values)
{
   uint32_t got[VCHK_INPUTS];
   long before[3], want[3], vector = vchk_vector, want_vector;
   memcpy(before, vchk_count, sizeof before);
   vchk_line(line);
   vin_fields(line, values, VCHK_INPUTS);
   memcpy(want, vchk_count, sizeof want);
   want_vector = vchk_vector;
   memcpy(vchk_count, before, sizeof before);
   vchk_vector = vector;
   vin_checked_fields(line, len, got, VCHK_INPUTS);
   if (memcmp(got, values, sizeof got) != 0 || memcmp(want, vchk_count, sizeof want) != 0 ||
       vchk_vector != want_vector)
      abort();
}

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
   uint32_t values[VCHK_INPUTS];
   size_t len;
   char *line;
   int i;
   (void)vchk_refuse;
   (void)vchk_start;
   (void)vin_more;
   (void)vout_hex;
   vin_buf = vio_grow(vin_buf, &vin_cap, size + 1);
   if (size) memcpy(vin_buf, data, size);
   vin_len = size;
   vin_pos = 0;
   vin_first = 1;
   vout_len = 0;
   while ((line = vin_next(&len)) != 0)
   {
      int kind = vin_line_kind(line, len);
      if (kind == VIN_QUIT) break;
      if (kind == VIN_ECHO)
      {
         vout_echo(line, len);
         continue;
      }
      check_one_pass(line, len, values);
      for (i = 0; i < VCHK_INPUTS; i++) vout_lx(values[i], i + 1 < VCHK_INPUTS ? ',' : '\n');
   }
   vout_len = 0;
   return 0;
}
