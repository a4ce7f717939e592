/* The waveform writer: with --vcd FILE a simulator writes every signal's
   value at each vector to FILE as a Value Change Dump, vector k at time #k,
   only the signals that changed after the first.

   Needs from the generated part before it:
     VCD_SIGNALS        the number of signals
     vcd_width[]        per signal its width in bits (vcd_sample sets it)
     vcd_now[], vcd_last[]  unsigned long per signal: this vector's values,
                        the last ones written
     vcd_time (long), vcd_file (FILE *), vcd_header (the declarations)
     vcd_sample()       fills vcd_now from the simulator's variables
     vcd_open_symbols() when VCD_SYMBOLS is defined (own_symbols.c)
   and vector_check.c (vchk_start, vchk_refuse).
   Provides: vcd_open(argc, argv) (takes the arguments), vcd_dump() (one
   vector), vcd_close(). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#ifndef VCD_SIGNALS
#error "waveform.c needs VCD_SIGNALS and the signal tables defined before it"
#endif
#ifndef CKT_RUNTIME_VECTOR_CHECK
#error "waveform.c checks its arguments through vector_check.c: include it first"
#endif

/* @text vcd_writer */
#ifndef VCD_USAGE
#define VCD_USAGE "[--vcd FILE] < VECTORS"
#endif
static void vcd_value(int i)
{
   unsigned long v = vcd_now[i];
   int b = vcd_width[i] - 1;

   if (b == 0)
   {
      putc(v ? '1' : '0', vcd_file);
   }
   else
   {
      putc('b', vcd_file);
      while (b > 0 && !((v >> b) & 1))
      {
         b--;
      }
      for ( ; b >= 0 ; b--)
      {
         putc((v >> b) & 1 ? '1' : '0', vcd_file);
      }
      putc(' ', vcd_file);
   }
   do
   {
      putc('!' + i % 94, vcd_file);
      i /= 94;
   } while (i > 0);
   putc('\n', vcd_file);
}

static void vcd_dump(void)
{
   int i, stamped = 0;

   vcd_sample();
   if (vcd_time == 0)
   {
      fputs("#0\n$dumpvars\n", vcd_file);
   }
   for (i = 0 ; i < VCD_SIGNALS ; i++)
   {
      if (vcd_time > 0 && vcd_now[i] == vcd_last[i])
      {
         continue;
      }
      if (vcd_time > 0 && !stamped)
      {
         fprintf(vcd_file, "#%ld\n", vcd_time);
         stamped = 1;
      }
      vcd_value(i);
      vcd_last[i] = vcd_now[i];
   }
   if (vcd_time == 0)
   {
      fputs("$end\n", vcd_file);
   }
   vcd_time++;
}

static void vcd_open(int argc, char **argv)
{
   int i;
   time_t now;
   char *date;

   vchk_start(argv[0]);
   for (i = 1 ; i < argc ; i++)
   {
      if (strcmp(argv[i], "--vcd") != 0)
      {
         vchk_refuse(argv[i], VCD_USAGE);
      }
      if (i + 1 >= argc)
      {
         fprintf(stderr, "%s: --vcd needs a file name\n", argv[0]);
         exit(2);
      }
      i++;
      if (vcd_file)
      {
         fclose(vcd_file);
      }
      vcd_file = fopen(argv[i], "w");
      if (!vcd_file)
      {
         perror(argv[i]);
         exit(2);
      }
   }
   if (!vcd_file)
   {
      return;
   }
#ifdef VCD_SYMBOLS
   vcd_open_symbols(argv[0]);
#endif
   now = time(0);
   date = ctime(&now);
   fprintf(vcd_file, "$date\n   %s%s$end\n", date ? date : "", date ? "" : "\n");
   fputs(vcd_header, vcd_file);
}

static void vcd_close(void)
{
   if (!vcd_file)
   {
      return;
   }
   if (vcd_time > 0)
   {
      fprintf(vcd_file, "#%ld\n", vcd_time);
   }
   fclose(vcd_file);
   vcd_file = 0;
}
/* @end */
