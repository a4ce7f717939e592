/* Fuzz target: the simulators' vector reader, checks and printer on any
   input, held whole in the reader's buffer as if read. */
#include <stddef.h>
#include <stdint.h>

#define VCHK_INPUTS 4
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 4, 13, 32, 0};
#include "vector_check.c"
#include "vector_io.c"
#include "print_hex.c"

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
      int kind = vin_kind(line, len);
      if (kind == VIN_QUIT) break;
      if (kind == VIN_ECHO)
      {
         vout_echo(line, len);
         continue;
      }
      vin_fields(line, values, VCHK_INPUTS);
      for (i = 0; i < VCHK_INPUTS; i++) vout_lx(values[i], i + 1 < VCHK_INPUTS ? ',' : '\n');
   }
   vout_len = 0;
   return 0;
}
