/* The circuit of the batch tests as an operation table: inputs a and b,
   y0 = a & b, y1 = ~(a ^ b). */
#include <stdint.h>

#define BATCH_INPUTS 2
#define BATCH_OUTPUTS 2
#define BATCH_EVALUATE 1
#define BATCH_PRINT 1

static uint64_t bp_w[4];
static const uint32_t bp_code[] = {
   1 | 2 << 3, 1, 2, 0, 1,      /* a run of one and */
   3 | 4 | 2 << 3, 1, 3, 0, 1,  /* a run of one xor, complemented */
};
static uint64_t *const bp_in[2] = {&bp_w[0], &bp_w[1]};
static uint64_t *const bp_out[2] = {&bp_w[2], &bp_w[3]};
static void bp_start(void) {}
