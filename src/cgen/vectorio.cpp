#include "cgen/vectorio.h"

#include <string>

#include "cgen/vectorcheck.h"

namespace cgen {
namespace {

// Table of 256 bytes: the value of each character as a hexadecimal digit
// ('0' and every other character 0), or 1 for the characters that end a
// field.
std::string byte_table(const char* name, bool (*is_set)(int), int (*value)(int))
{
    std::string text = std::string("static const unsigned char ") + name + "[256] = {";
    for (int c = 0; c < 256; ++c) {
        if (c % 32 == 0) text += "\n   ";
        text += std::to_string(is_set(c) ? value(c) : 0);
        if (c != 255) text += ",";
    }
    return text + "\n};\n";
}

int digit_value(int c)
{
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}
bool is_digit(int c) { return (c >= '1' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool ends_field(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\0' || c == ','; }
int one(int) { return 1; }

// Starts on a line of its own: the text before it may end without a line
// end (a PLA function does).
const char* const head = R"(
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

)";

const char* const body = R"(
enum { VIN_VECTOR, VIN_ECHO, VIN_QUIT };

static char *vin_buf;
static size_t vin_cap, vin_len, vin_pos;
static int vin_first = 1;  /* the next line is the first a read attempt sees */
static char *vout_buf;
static size_t vout_cap, vout_len;

static void vio_out_of_memory(void)
{
   fputs("Out of memory\n", stderr);
   exit(1);
}

static char *vio_grow(char *buf, size_t *cap, size_t need)
{
   size_t size = *cap ? *cap : 65536;
   char *grown;
   while (size < need) size *= 2;
   if (size == *cap) return buf;
   grown = (char *)realloc(buf, size);
   if (!grown) vio_out_of_memory();
   *cap = size;
   return grown;
}

static inline void vout_flush(void)
{
   if (vout_len) fwrite(vout_buf, 1, vout_len, stdout);
   vout_len = 0;
}

static inline size_t vout_room(size_t n)
{
   size_t at = vout_len;
   if (vout_cap - vout_len < n) vout_buf = vio_grow(vout_buf, &vout_cap, vout_len + n);
   vout_len += n;
   return at;
}

/* As fputs would write the line read: up to a zero byte where it holds one. */
static inline void vout_echo(const char *line, size_t len)
{
   size_t n = strlen(line);
   size_t at = vout_room(n + (n == len));
   memcpy(vout_buf + at, line, n);
   if (n == len) vout_buf[at + n] = '\n';
}

static inline char *vin_next(size_t *len)
{
   char *start = vin_buf + vin_pos;
   char *end;
   if (vin_pos == vin_len) return 0;
   end = (char *)memchr(start, '\n', vin_len - vin_pos);
   if (!end) return 0;
   *end = '\0';
   *len = (size_t)(end - start);
   vin_pos = (size_t)(end - vin_buf) + 1;
   vchk_crlf(start, len);
   return start;
}

static int vin_more(void)
{
   ssize_t got;
   vout_flush();
   fflush(stdout);
   if (vin_pos > 0)
   {
      memmove(vin_buf, vin_buf + vin_pos, vin_len - vin_pos);
      vin_len -= vin_pos;
      vin_pos = 0;
   }
   /* Reads of about 128 KiB keep the buffer small: fresh pages that the
      kernel must clear cost more than the extra reads. */
   if (vin_cap - vin_len < 65536) vin_buf = vio_grow(vin_buf, &vin_cap, vin_len + (1 << 17));
   do
      got = read(0, vin_buf + vin_len, vin_cap - vin_len);
   while (got < 0 && errno == EINTR);
   if (got <= 0) return 0;
   vin_len += (size_t)got;
   return 1;
}

static inline int vin_kind(const char *line, size_t len)
{
   if (vin_first && line[0] == 'q' && line[1] == 'u' && line[2] == 'i' && line[3] == 't') return VIN_QUIT;
   if (len == 0 || line[0] == '*')
   {
      vin_first = 0;
      return VIN_ECHO;
   }
   vin_first = 1;
   vchk_line(line);
   return VIN_VECTOR;
}

static inline const char *vin_field(const char *p, uint32_t *value)
{
   uint32_t v = 0;
   while (*p == ' ' || *p == '\t') p++;
   if (*p == '\0') return 0;
   while (!vin_stop[(unsigned char)*p])
   {
      v = (v << 4) + vin_digit[(unsigned char)*p];
      p++;
   }
   *value = v;
   while (*p == ' ' || *p == '\t') p++;
   if (*p == ',') p++;
   return p;
}

/* All n fields of a vector line, 0 for the missing ones. The common line
   of one-character fields and single blanks takes the short loop; from the
   first field that differs on, the general field reader. */
static inline void vin_fields(const char *p, uint32_t *values, int n)
{
   int i;
   for (i = 0; i < n; i++)
   {
      unsigned char c = (unsigned char)p[0];
      if (vin_stop[c] || (p[1] != ' ' && p[1] != '\0')) break;
      values[i] = vin_digit[c];
      if (p[1] == '\0')
      {
         i++;
         p++;
         break;
      }
      p += 2;
   }
   if (i > 0)
   {
      /* the rest of the separator after the last short field */
      while (*p == ' ' || *p == '\t') p++;
      if (*p == ',') p++;
   }
   for (; i < n; i++)
   {
      values[i] = 0;
      if (p) p = vin_field(p, &values[i]);
   }
}
)";

}  // namespace

void write_vector_io(std::FILE* out, network* nw)
{
    std::fputs(head, out);
    write_vector_check(out, nw);
    std::fputs(byte_table("vin_digit", is_digit, digit_value).c_str(), out);
    std::fputs(byte_table("vin_stop", ends_field, one).c_str(), out);
    std::fputs(body, out);
}

void write_vector_loop_head(std::FILE* out)
{
    std::fputs("   for (;;)\n   {\n      int i;\n"
               "      char *line = vin_next(&len);\n      if (!line)\n      {\n         if (!vin_more()) break;\n"
               "         continue;\n      }\n      i = vin_kind(line, len);\n      if (i == VIN_QUIT) break;\n"
               "      if (i == VIN_ECHO)\n      {\n         vout_echo(line, len);\n         continue;\n      }\n",
               out);
}

const char* const batch_loop = R"(
/* Vector lines in batches of up to 64: batch_take reads a line into the
   batch as vector batch_count, batch_finish simulates the batch, fills in
   the output lines reserved for it and empties it. Comment lines keep
   their places between the reserved lines. A batch also ends whenever no
   complete line is waiting, so that interactive use answers per line. */
static size_t batch_line_at[64];  /* where each vector's output line goes */
static int batch_count;           /* vectors in the batch */
static void batch_take(const char *line);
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
      kind = vin_kind(line, len);
      if (kind == VIN_QUIT) break;
      if (kind == VIN_ECHO)
      {
         vout_echo(line, len);
         continue;
      }
      if (!BATCH_EVALUATE) continue;
      batch_take(line);
      if (BATCH_PRINT)
      {
         batch_line_at[batch_count] = vout_room(line_size);
         memcpy(vout_buf + batch_line_at[batch_count], line_text, line_size);
      }
      if (++batch_count == 64) batch_finish();
   }
   batch_finish();
}
)";

void write_batch_loop(std::FILE* out) { std::fputs(batch_loop, out); }

}  // namespace cgen
