/* The main loop of the batch simulators: reads vector lines into batches
   of up to 64, reserves each vector's output line in the printer's buffer
   and keeps comment lines in their places between them.

   Needs: vector_io.c before it, and
     BATCH_OUTPUTS   the number of primary outputs
     BATCH_EVALUATE  0 when the vectors are only read (-r)
     BATCH_PRINT     0 when no output line is printed (-p, -r)
     batch_take(line, len), batch_finish()  defined after it: take one
                     vector into the batch, its fields checked
                     (vin_checked_fields); simulate the batch and fill in its
                     output lines ("0," per output, digits at 2 * output).
   Provides: batch_run, batch_count, batch_line_at. */
#define CKT_RUNTIME_BATCH_LOOP 1

#ifndef CKT_RUNTIME_VECTOR_IO
#error "batch_loop.c reads through vector_io.c: include it first"
#endif
#if !defined(BATCH_OUTPUTS) || !defined(BATCH_EVALUATE) || !defined(BATCH_PRINT)
#error "batch_loop.c needs BATCH_OUTPUTS, BATCH_EVALUATE and BATCH_PRINT"
#endif

/* @text batch_loop */

/* Vector lines in batches of up to 64: batch_take reads a line into the
   batch as vector batch_count, batch_finish simulates the batch, fills in
   the output lines reserved for it and empties it. Comment lines keep
   their places between the reserved lines. A batch also ends whenever no
   complete line is waiting, so that interactive use answers per line. */
static size_t batch_line_at[64];  /* where each vector's output line goes */
static int batch_count;           /* vectors in the batch */
static void batch_take(const char *line, size_t len);
static void batch_finish(void);

static void batch_run(void)
{
   static char line_text[2 * BATCH_OUTPUTS + 1];
   size_t line_size = BATCH_OUTPUTS ? 2 * (size_t)BATCH_OUTPUTS : 1;
   size_t len;
   int i;
   for (i = 0; i < BATCH_OUTPUTS; i++)
   {
      line_text[2 * i] = '0';
      line_text[2 * i + 1] = ',';
   }
   line_text[line_size - 1] = '\n';
   for (;;)
   {
      char *line = vin_next(&len);
      int kind;
      if (!line)
      {
         batch_finish();
         if (!vin_more()) break;
         continue;
      }
      kind = vin_line_kind(line, len);
      if (kind == VIN_QUIT) break;
      if (kind == VIN_ECHO)
      {
         vout_echo(line, len);
         continue;
      }
      if (!BATCH_EVALUATE)
      {
         vchk_line(line);
         continue;
      }
      batch_take(line, len);
      if (BATCH_PRINT)
      {
         batch_line_at[batch_count] = vout_room(line_size);
         memcpy(vout_buf + batch_line_at[batch_count], line_text, line_size);
      }
      if (++batch_count == 64) batch_finish();
   }
   batch_finish();
}
/* @end */
