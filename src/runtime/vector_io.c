/* The fast vector reader and printer of the -O and fault simulators, with
   exactly the rules of the standard main programs: comment ('*') and empty
   lines echoed in place, "quit" only as the first line a read sees,
   fields separated by blanks, tabs and an optional comma, missing fields
   0, other characters read as the digit 0, a last line without a line end
   not simulated. Input is read in blocks with read(2); output gathers in
   one buffer that is written before every read, so that interactive use
   answers line by line.

   Needs: vector_check.c before it (vchk_line, vchk_crlf).
   Provides: vin_next, vin_more, vin_kind, vin_field, vin_fields (reading);
   vout_room, vout_echo, vout_flush, vout_buf (printing). */
#define CKT_RUNTIME_VECTOR_IO 1

/* @text vector_io_head */

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

/* @end */

#ifndef CKT_RUNTIME_VECTOR_CHECK
#error "vector_io.c reads through vector_check.c: include it first"
#endif

/* @text vector_reader */
static const unsigned char vin_digit[256] = {
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,2,3,4,5,6,7,8,9,0,0,0,0,0,0,
   0,10,11,12,13,14,15,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,10,11,12,13,14,15,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
};
static const unsigned char vin_stop[256] = {
   1,0,0,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   1,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,
   0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
};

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
   if (vout_buf && vout_len) fwrite(vout_buf, 1, vout_len, stdout);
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
   char *start, *end;
   /* before the first read the buffer is a null pointer */
   if (vin_pos == vin_len) return 0;
   start = vin_buf + vin_pos;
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

/* What a line is, without checking a vector line's fields: the caller
   reads them with vin_checked_fields (or checks them with vchk_line). */
static inline int vin_line_kind(const char *line, size_t len)
{
   if (vin_first && line[0] == 'q' && line[1] == 'u' && line[2] == 'i' && line[3] == 't') return VIN_QUIT;
   if (len == 0 || line[0] == '*')
   {
      vin_first = 0;
      return VIN_ECHO;
   }
   vin_first = 1;
   return VIN_VECTOR;
}

static inline int vin_kind(const char *line, size_t len)
{
   int kind = vin_line_kind(line, len);
   if (kind == VIN_VECTOR) vchk_line(line);
   return kind;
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

/* The common vector line of one-bit fields in one pass: n digits 0 or 1
   with one blank after each but the last, which a blank or the line's end
   follows. Their values go to values[] and the line counts as checked
   (nothing is wrong with it); 0 for any other line, which is not counted
   (values[] may hold some of its fields then).
   Four fields at a time from one 64-bit load where the line is long
   enough. */
static inline int vin_bits(const char *p, size_t len, uint32_t *values, int n)
{
   int i = 0;
   if (n <= 0 || len < 2 * (size_t)n - 1) return 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
   for (; i + 4 < n; i += 4, p += 8)
   {
      uint64_t x;
      memcpy(&x, p, 8);
      /* blanks in the odd bytes, '0' or '1' in the even ones */
      if ((x & 0xff00ff00ff00ff00ULL) != 0x2000200020002000ULL ||
          (x & 0x00fe00fe00fe00feULL) != 0x0030003000300030ULL)
         return 0;
      values[i] = (uint32_t)(x & 1);
      values[i + 1] = (uint32_t)(x >> 16 & 1);
      values[i + 2] = (uint32_t)(x >> 32 & 1);
      values[i + 3] = (uint32_t)(x >> 48 & 1);
   }
#endif
   for (; i < n; i++, p += 2)
   {
      if ((p[0] != '0' && p[0] != '1') || (p[1] != ' ' && (p[1] != '\0' || i < n - 1))) return 0;
      values[i] = (uint32_t)(p[0] - '0');
   }
   vchk_vector++;
   return 1;
}

/* The lines vin_bits takes, packed: field i to bit i % 64 of row[i / 64]
   (the row's words cleared first, ((n + 63) / 64 of them). 1 and counted
   as checked exactly where vin_bits would be; 0 for any other line (the
   row may hold some of its bits then). Each load is checked at once:
   digits '0' or '1' in the even bytes, blanks in the odd ones. Eight
   fields from two 64-bit loads, where a multiply gathers the four digit
   bits of a load; sixteen at a time with SSE2. */
static inline int vin_bit_row(const char *p, size_t len, uint64_t *row, int n)
{
   int i = 0;
   if (n <= 0 || len < 2 * (size_t)n - 1) return 0;
   memset(row, 0, ((size_t)n + 63) / 64 * sizeof row[0]);
#if defined(__SSE2__)
   /* sixteen fields from two 16-byte loads: the digit bytes' low bits
      packed into one byte each, then their bits into one mask */
   for (; i + 16 < n; i += 16, p += 32)
   {
      /* 0xfffe: the digit byte less its low bit, the whole blank byte */
      const __m128i low_bits = _mm_set1_epi16(-2), plain = _mm_set1_epi16(0x2030);
      __m128i x = _mm_loadu_si128((const __m128i *)p), y = _mm_loadu_si128((const __m128i *)(p + 16));
      __m128i ok = _mm_and_si128(_mm_cmpeq_epi8(_mm_and_si128(x, low_bits), plain),
                                 _mm_cmpeq_epi8(_mm_and_si128(y, low_bits), plain));
      __m128i digits;
      if (_mm_movemask_epi8(ok) != 0xffff) return 0;
      digits = _mm_packus_epi16(_mm_and_si128(x, _mm_set1_epi16(1)), _mm_and_si128(y, _mm_set1_epi16(1)));
      row[i >> 6] |= (uint64_t)(unsigned)_mm_movemask_epi8(_mm_slli_epi64(digits, 7)) << (i & 63);
   }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
   for (; i + 8 < n; i += 8, p += 16)
   {
      uint64_t x, y, bits;
      memcpy(&x, p, 8);
      memcpy(&y, p + 8, 8);
      if ((x & 0xfffefffefffefffeULL) != 0x2030203020302030ULL ||
          (y & 0xfffefffefffefffeULL) != 0x2030203020302030ULL)
         return 0;
      /* the digit bits at 0, 16, 32 and 48 go to 48 to 51, no carries */
      bits = ((x & 0x0001000100010001ULL) * 0x0001000200040008ULL) >> 48 |
             ((y & 0x0001000100010001ULL) * 0x0001000200040008ULL) >> 44;
      row[i >> 6] |= (bits & 0xff) << (i & 63);
   }
#endif
   for (; i < n; i++, p += 2)
   {
      if ((p[0] != '0' && p[0] != '1') || (p[1] != ' ' && (p[1] != '\0' || i < n - 1))) return 0;
      row[i >> 6] |= (uint64_t)(p[0] - '0') << (i & 63);
   }
   vchk_vector++;
   return 1;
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

/* A vector line's n fields, checked: the one-pass form where the line
   allows it, else the checks and the general reader. */
static inline void vin_checked_fields(const char *line, size_t len, uint32_t *values, int n)
{
   if (vin_bits(line, len, values, n)) return;
   vchk_line(line);
   vin_fields(line, values, n);
}
/* @end */
