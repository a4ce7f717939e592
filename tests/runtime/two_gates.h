/* The circuit of the batch tests as an operation table: inputs a and b,
   y0 = a & b, y1 = ~(a ^ b). */
#include <stdint.h>

#define BATCH_INPUTS 2
#define BATCH_OUTPUTS 2
#define BATCH_EVALUATE 1
#define BATCH_PRINT 1

static uint64_t bp_w[4];
#define BP_CODE_SIZE 10
static uint32_t bp_code[BP_CODE_SIZE];
/* four bits a character, the lowest first, lower case where more follow */
static const char bp_code_text[] =
   "bB" "B" "C" "A" "B"  /* a run of one and: 1 | 2 << 3, 1, 2, 0, 1 */
   "hB" "B" "D" "A" "B"; /* a run of one xor, complemented: 3 | 4 | 2 << 3, 1, 3, 0, 1 */
static uint64_t *const bp_in[2] = {&bp_w[0], &bp_w[1]};
static uint64_t *const bp_out[2] = {&bp_w[2], &bp_w[3]};
static void bp_decode(void);
static void bp_start(void) { bp_decode(); }
