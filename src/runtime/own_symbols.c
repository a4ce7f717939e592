/* Finds the addresses of a simulator's own variables by their names in its
   executable's symbol table. For a million nets, a table of their addresses
   in the C text costs the C compiler most of a gigabyte; their names are in
   the symbol table anyway. Works on ELF executables that are not stripped.

   Needs before it: <stdio.h>, <stdlib.h>, <string.h>, <stdint.h>.
   With VCD_SYMBOLS defined (the waveform tables of a simulator whose
   signals are such variables) it also needs table_text.c, VCD_SYMBOLS
   numbers as differences in vcd_symbol_text, the table vcd_address[] to
   fill and VCD_KNOWN, the address of the first, and provides
   vcd_open_symbols(program), which fills the table or stops the run.
   Provides: vcd_find_symbols(path, count, numbers, addresses, known)
     numbers[0..count-1]: the numbers N of variables named "__C" and N's
       decimal digits (six at least), in increasing order;
     addresses[k] is set to the address of variable numbers[k];
     known: the address of variable numbers[0], which tells where the
       program was loaded.
     Reads the executable `path`; returns 0, or -1 when it cannot be read,
     is not ELF, has no symbol table or lacks one of the names. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* @text vcd_symbols */
/* The few ELF constants needed, so that the file compiles on any host */
#define VCD_ELF_CLASS 4      /* e_ident[]: 2 for 64-bit files */
#define VCD_ELF_DATA 5       /* e_ident[]: 2 for big-endian files */
#define VCD_ELF_SYMTAB 2     /* sh_type of the symbol table */
#define VCD_ELF_OBJECT 1     /* symbol type of a variable */

/* The number of a name "__C" followed by digits only, else -1. */
static long vcd_symbol_number(const char *name, const char *end)
{
   long n = 0;
   const char *p;

   if (end - name < 4 || name[0] != '_' || name[1] != '_' || name[2] != 'C')
   {
      return -1;
   }
   for (p = name + 3 ; p < end && *p ; p++)
   {
      if (*p < '0' || *p > '9' || n > 100000000L)
      {
         return -1;
      }
      n = n * 10 + (*p - '0');
   }
   return p < end && p > name + 3 ? n : -1;
}

/* Place of `number` in the increasing numbers[0..count-1], or -1. */
static long vcd_symbol_place(const unsigned int *numbers, long count, long number)
{
   long low = 0, high = count - 1, mid;

   while (low <= high)
   {
      mid = low + (high - low) / 2;
      if ((long)numbers[mid] == number)
      {
         return mid;
      }
      if ((long)numbers[mid] < number)
      {
         low = mid + 1;
      }
      else
      {
         high = mid - 1;
      }
   }
   return -1;
}

/* Reads n bytes at `at` as a little- or big-endian unsigned number. */
static unsigned long long vcd_elf_field(const unsigned char *at, int n, int big)
{
   unsigned long long v = 0;
   int i;

   for (i = 0 ; i < n ; i++)
   {
      v |= (unsigned long long)at[big ? i : n - 1 - i] << (8 * (n - 1 - i));
   }
   return v;
}

static int vcd_find_symbols(const char *path, long count, const unsigned int *numbers,
                            const void **addresses, const void *known)
{
   FILE *f;
   unsigned char *file = 0;
   long size = 0, k, found = 0, place;
   int wide, big, ok = 0;
   unsigned long long shoff, shentsize, shnum, i, s;
   unsigned long long known_value = 0, *values;
   char *seen;

   if (count <= 0)
   {
      return 0;
   }
   values = malloc(count * sizeof *values);
   seen = calloc(count, 1);
   f = fopen(path, "rb");
   if (f && fseek(f, 0, SEEK_END) == 0 && (size = ftell(f)) > 0 && fseek(f, 0, SEEK_SET) == 0)
   {
      file = malloc(size);
      if (file && fread(file, 1, size, f) != (size_t)size)
      {
         free(file);
         file = 0;
      }
   }
   if (f)
   {
      fclose(f);
   }
   if (!values || !seen || !file || size < 64 || memcmp(file, "\177ELF", 4) != 0)
   {
      goto done;
   }
   wide = file[VCD_ELF_CLASS] == 2;
   big = file[VCD_ELF_DATA] == 2;
   /* e_shoff, e_shentsize and e_shnum of the ELF header */
   shoff = vcd_elf_field(file + (wide ? 40 : 32), wide ? 8 : 4, big);
   shentsize = vcd_elf_field(file + (wide ? 58 : 46), 2, big);
   shnum = vcd_elf_field(file + (wide ? 60 : 48), 2, big);
   if (shoff > (unsigned long long)size || shnum * shentsize > (unsigned long long)size - shoff)
   {
      goto done;
   }
   for (i = 0 ; i < shnum ; i++)
   {
      const unsigned char *sh = file + shoff + i * shentsize;
      const unsigned char *strsh;
      unsigned long long type = vcd_elf_field(sh + 4, 4, big);
      unsigned long long off, bytes, link, entsize, stroff, strbytes;

      if (type != VCD_ELF_SYMTAB)
      {
         continue;
      }
      off = vcd_elf_field(sh + (wide ? 24 : 16), wide ? 8 : 4, big);
      bytes = vcd_elf_field(sh + (wide ? 32 : 20), wide ? 8 : 4, big);
      link = vcd_elf_field(sh + (wide ? 40 : 24), 4, big);
      entsize = vcd_elf_field(sh + (wide ? 56 : 36), wide ? 8 : 4, big);
      if (link >= shnum || entsize < (wide ? 24u : 16u) || off > (unsigned long long)size ||
          bytes > (unsigned long long)size - off)
      {
         goto done;
      }
      strsh = file + shoff + link * shentsize;
      stroff = vcd_elf_field(strsh + (wide ? 24 : 16), wide ? 8 : 4, big);
      strbytes = vcd_elf_field(strsh + (wide ? 32 : 20), wide ? 8 : 4, big);
      if (stroff > (unsigned long long)size || strbytes > (unsigned long long)size - stroff)
      {
         goto done;
      }
      for (s = 0 ; s + entsize <= bytes ; s += entsize)
      {
         const unsigned char *sym = file + off + s;
         unsigned long long name = vcd_elf_field(sym, 4, big);
         int info = sym[wide ? 4 : 12];
         const char *text = (const char *)file + stroff + name;
         long number;

         if ((info & 0xf) != VCD_ELF_OBJECT || name >= strbytes)
         {
            continue;
         }
         number = vcd_symbol_number(text, (const char *)file + stroff + strbytes);
         place = number < 0 ? -1 : vcd_symbol_place(numbers, count, number);
         if (place < 0 || seen[place])
         {
            continue;
         }
         seen[place] = 1;
         values[place] = vcd_elf_field(sym + (wide ? 8 : 4), wide ? 8 : 4, big);
         found++;
      }
   }
   if (found != count)
   {
      goto done;
   }
   known_value = values[0];
   for (k = 0 ; k < count ; k++)
   {
      addresses[k] = (const void *)((uintptr_t)known + (uintptr_t)(values[k] - known_value));
   }
   ok = 1;
done:
   free(file);
   free(values);
   free(seen);
   return ok ? 0 : -1;
}

#ifdef VCD_SYMBOLS
static void vcd_open_symbols(const char *program)
{
   unsigned int *numbers = malloc(VCD_SYMBOLS * sizeof *numbers);
   long k;

   if (!numbers)
   {
      fprintf(stderr, "%s: --vcd: out of memory\n", program);
      exit(2);
   }
   text_numbers(vcd_symbol_text, numbers, VCD_SYMBOLS, 0);
   for (k = 1 ; k < VCD_SYMBOLS ; k++)
   {
      numbers[k] += numbers[k - 1];  /* the text holds differences */
   }
   if (vcd_find_symbols("/proc/self/exe", VCD_SYMBOLS, numbers, vcd_address, VCD_KNOWN) != 0 &&
       vcd_find_symbols(program, VCD_SYMBOLS, numbers, vcd_address, VCD_KNOWN) != 0)
   {
      fprintf(stderr, "%s: --vcd: the nets are not in the program's symbol table (was it stripped?)\n",
              program);
      exit(2);
   }
   free(numbers);
}
#endif
/* @end */
