/* Signal-access run-time library (libcktsignals): finds the simulator's
   signals by name at run time and reads and writes their values.

   A simulator made in preprocessing mode (cktfunc -n) holds a run-time
   dictionary: the array `dictionary` of 256 bucket chains of entries, one
   entry per net (constant nets excepted) and per flip-flop of the top
   circuit, each with the signal's name, the address of its C variable and
   its width in bits. A name's bucket is the sum of its bytes modulo 256.

   The variables are unsigned C integers whose size follows the width:
   1-8 bits unsigned char, 9-16 bits unsigned short, 17-32 bits the 32-bit
   word (CKT_WORD, unsigned int unless the library is built otherwise).
   Values are passed as unsigned long and cut to the signal's width.

   The generated C file declares `struct dicte` itself; driver text in it
   declares the functions it calls with the prototypes below (the compile
   command passes no include directory). */
#ifndef CKTDRIVER_H
#define CKTDRIVER_H

struct dicte;

/* The entry of a signal, or NULL when the name is not listed. */
struct dicte *ckt_lookup(const char *name);

/* The signal's width in bits, or -1 when the name is not listed. */
int ckt_width(const char *name);

/* Stores the signal's value in *value; 0, or -1 when not listed. */
int ckt_get(const char *name, unsigned long *value);

/* Sets the signal to value, cut to its width; 0, or -1 when not listed. */
int ckt_set(const char *name, unsigned long value);

/* The same through an entry found by ckt_lookup. */
unsigned long ckt_read(const struct dicte *entry);
void ckt_write(struct dicte *entry, unsigned long value);

#endif
