/* Variables found by their names in the test program's own symbol table:
   every address equals the variable's, a function or a missing name is not
   taken for a variable, and a file that is not ELF is refused. */
#include "own_symbols.c"

#include "harness.h"

unsigned char __C000001 = 0;
unsigned short __C000007 = 1;
unsigned long __C012345 = 0;
unsigned char __C1000042 = 1;
unsigned char __C000008_1 = 0; /* not of the form: never taken */
void __C000009(void) {}

int main(void)
{
   const unsigned int numbers[] = {1, 7, 12345, 1000042};
   const void *expected[] = {&__C000001, &__C000007, &__C012345, &__C1000042};
   const void *addresses[4] = {0, 0, 0, 0};
   const unsigned int with_function[] = {1, 9};
   const unsigned int missing[] = {1, 2};
   int k;

   CHECK(vcd_find_symbols("/proc/self/exe", 4, numbers, addresses, &__C000001) == 0);
   for (k = 0; k < 4; k++) CHECK(addresses[k] == expected[k]);
   CHECK(vcd_find_symbols("/proc/self/exe", 2, with_function, addresses, &__C000001) == -1);
   CHECK(vcd_find_symbols("/proc/self/exe", 2, missing, addresses, &__C000001) == -1);
   CHECK(vcd_find_symbols(__FILE__, 1, numbers, addresses, &__C000001) == -1);
   CHECK(vcd_find_symbols("/nonexistent/program", 1, numbers, addresses, &__C000001) == -1);
   (void)__C000008_1;
   (void)check_text;
   return finish_tests("own_symbols_test");
}
