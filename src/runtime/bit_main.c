/* The main program of the bit-parallel simulator (cktfunc -O): batches of
   up to 64 vectors, one word pass each; only the last digit of a field
   counts for a one-bit input.

   Needs: bit_parallel.c and batch_workers.c before it (bp_fields,
   bp_rows, bp_rows_taken, bp_word_pass; bw_threads, bw_run, bw_workers),
   vector_io.c's vin_bit_row, bp_start()
   (sets the constant words), and the waveform writer's vcd_open,
   vcd_dump, vcd_close, vcd_file and vcd_lane (the vector of the batch the
   sampler reads).
   Provides: batch_take, batch_finish, main. */

#ifndef CKT_RUNTIME_BATCH_WORKERS
#error "bit_main.c needs batch_loop.c, bit_parallel.c and batch_workers.c before it"
#endif

/* @text bit_main */

/* The line as vector batch_count's bit row; only the last digit of a field
   counts for a one-bit input. */
static void batch_take(const char *line, size_t len)
{
   uint64_t *row = bp_rows[batch_count];
   int i;
   bp_rows_taken = 1;
   if (vin_bit_row(line, len, row, BATCH_INPUTS)) return;
   vin_checked_fields(line, len, bp_fields, BATCH_INPUTS);
   memset(row, 0, sizeof bp_rows[0]);
   for (i = 0; i < BATCH_INPUTS; i++) row[i >> 6] |= (uint64_t)(bp_fields[i] & 1) << (i & 63);
}

static void batch_finish(void)
{
   if (batch_count == 0) return;
   bp_word_pass();
   if (vcd_file)
   {
      /* the batch's vectors in order, each with its bit of every word */
      for (vcd_lane = 0; vcd_lane < batch_count; vcd_lane++) vcd_dump();
   }
   batch_count = 0;
}

int main(int argc, char **argv)
{
   vchk_start(argv[0]);
   bw_threads(&argc, argv);
   vcd_open(argc, argv);
   bp_start();
   /* one process where the vectors are dumped, or nothing is printed */
   if (bw_workers < 2 || vcd_file || !BATCH_PRINT || !bw_run()) batch_run();
   vout_flush();
   vcd_close();
   return 0;
}
/* @end */
