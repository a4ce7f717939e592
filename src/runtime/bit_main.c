/* The main program of the bit-parallel simulator (cktfunc -O): batches of
   up to 64 vectors, one word pass each; only the last digit of a field
   counts for a one-bit input.

   Needs: bit_parallel.c and batch_workers.c before it (bp_fields,
   bp_lanes, bp_word_pass; bw_threads, bw_run, bw_workers), bp_start()
   (sets the constant words), and the waveform writer's vcd_open,
   vcd_dump, vcd_close, vcd_file and vcd_lane (the vector of the batch the
   sampler reads).
   Provides: batch_take, batch_finish, main. */

#ifndef CKT_RUNTIME_BATCH_WORKERS
#error "bit_main.c needs batch_loop.c, bit_parallel.c and batch_workers.c before it"
#endif

/* @text bit_main */

/* Only the last digit of a field counts for a one-bit input. */
static void batch_take(const char *line, size_t len)
{
   int i;
   vin_checked_fields(line, len, bp_fields, BATCH_INPUTS);
   for (i = 0; i < BATCH_INPUTS; i++) bp_lanes[i] |= (uint64_t)(bp_fields[i] & 1) << batch_count;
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
