/* The waveform writer on 95 signals (the last one needs a two-character
   identifier): the first dump lists every value, later ones only the
   changes under a time stamp, and the close writes the final time. */
#include <stdio.h>
#include <string.h>
#include <time.h>

#define VCHK_INPUTS 1
static const unsigned char vchk_width[VCHK_INPUTS + 1] = {1, 0};
#include "vector_check.c"

#define VCD_SIGNALS 95
static unsigned char vcd_width[VCD_SIGNALS];
static unsigned long vcd_now[VCD_SIGNALS], vcd_last[VCD_SIGNALS], values[VCD_SIGNALS];
static long vcd_time;
static FILE *vcd_file;
static const char vcd_header[] = "$timescale 1ns $end\n$enddefinitions $end\n";
static void vcd_sample(void) { memcpy(vcd_now, values, sizeof values); }
#include "waveform.c"

#include "harness.h"

static void open_without_name(const void *arg)
{
   char *argv[] = {"sim", "--vcd", 0};
   (void)arg;
   vcd_open(2, argv);
}

int main(void)
{
   char path[] = "/tmp/waveform_testXXXXXX", text[4096], err[256], *body;
   char *argv[] = {"sim", "--vcd", path, 0};
   size_t n;
   FILE *f;
   int fd = mkstemp(path), i;
   (void)vchk_line;
   (void)vchk_crlf;
   CHECK(fd >= 0);
   close(fd);
   for (i = 0; i < VCD_SIGNALS; i++) vcd_width[i] = 1;
   vcd_width[1] = 6;
   values[1] = 5;
   vcd_open(3, argv);
   vcd_dump();
   vcd_dump();  /* nothing changed: no time stamp */
   values[1] = 0x20;
   values[94] = 1;
   vcd_dump();
   vcd_close();
   f = fopen(path, "r");
   n = fread(text, 1, sizeof text - 1, f);
   fclose(f);
   unlink(path);
   text[n] = '\0';
   CHECK(strncmp(text, "$date\n   ", 9) == 0);
   body = strstr(text, vcd_header);
   CHECK(body != 0);
   if (body)
   {
      body += strlen(vcd_header);
      CHECK(strncmp(body, "#0\n$dumpvars\n0!\nb101 \"\n0#\n", 26) == 0);
      CHECK(strstr(body, "0!\"\n$end\n#2\nb100000 \"\n1!\"\n#3\n") != 0);
   }
   CHECK(run_child(open_without_name, 0, err, sizeof err) == 2);
   check_text("--vcd without a name", err, "sim: --vcd needs a file name\n");
   return finish_tests("waveform_test");
}
