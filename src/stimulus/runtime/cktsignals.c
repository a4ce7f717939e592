/* Signal-access run-time library: signals by name through the simulator's
   run-time dictionary. */
#include "cktsignals.h"

#include <string.h>

#ifndef CKT_WORD
#define CKT_WORD unsigned int
#endif

/* The layout the compiler writes into the simulator. */
struct dicte {
    struct dicte *next;
    char *name;
    int type;
    /* The real type follows from width: unsigned char up to 8 bits, unsigned short up to 16,
       CKT_WORD above. ckt_read and ckt_write cast accordingly. */
    int *value;
    int width;
    int level;
};

extern struct dicte *dictionary[256];

/* Byte sum modulo 256, which must agree with how the dictionary was filled. "ab" and "ba" both
   give 195, so ckt_lookup still compares names. */
static unsigned bucket_of(const char *name)
{
    unsigned sum = 0;
    const unsigned char *p;
    for (p = (const unsigned char *)name; *p; ++p) sum += *p;
    return sum & 255u;
}

static unsigned long width_mask(int width)
{
    /* Also avoids a shift by 32, undefined where unsigned long has 32 bits. A width of 5 gives 31. */
    if (width >= 32) return 0xffffffffUL;
    if (width <= 0) return 0;
    return (1UL << width) - 1;
}

struct dicte *ckt_lookup(const char *name)
{
    struct dicte *e;
    for (e = dictionary[bucket_of(name)]; e; e = e->next)
        if (strcmp(e->name, name) == 0) return e;
    return NULL;
}

/* entry must not be null; a failed ckt_lookup has to be caught before. */
unsigned long ckt_read(const struct dicte *entry)
{
    unsigned long value;
    if (entry->width <= 8)
        value = *(const unsigned char *)entry->value;
    else if (entry->width <= 16)
        value = *(const unsigned short *)entry->value;
    else
        value = *(const CKT_WORD *)entry->value;
    return value & width_mask(entry->width);
}

void ckt_write(struct dicte *entry, unsigned long value)
{
    /* Excess high bits are dropped: 9 written to a 3-bit signal stores 1. */
    value &= width_mask(entry->width);
    if (entry->width <= 8)
        *(unsigned char *)entry->value = (unsigned char)value;
    else if (entry->width <= 16)
        *(unsigned short *)entry->value = (unsigned short)value;
    else
        *(CKT_WORD *)entry->value = (CKT_WORD)value;
}

int ckt_width(const char *name)
{
    struct dicte *e = ckt_lookup(name);
    return e ? e->width : -1;
}

int ckt_get(const char *name, unsigned long *value)
{
    struct dicte *e = ckt_lookup(name);
    /* An unknown name leaves *value untouched. */
    if (!e) return -1;
    *value = ckt_read(e);
    return 0;
}

int ckt_set(const char *name, unsigned long value)
{
    struct dicte *e = ckt_lookup(name);
    if (!e) return -1;
    ckt_write(e, value);
    return 0;
}
