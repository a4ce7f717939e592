/* What the first touch of fresh memory costs on this machine: maps MIB
   mebibytes aligned to 2 MiB, asks for huge pages when HUGE is 1, writes
   one byte per 4 KiB page and prints the user and system CPU seconds.
   A million-gate compile touches about 740 MiB of records once; this tells
   how much of its time the kernel spends clearing them. Prints figures;
   it is not a test.

       cc -O2 bench/memory_touch.c -o /tmp/memory_touch
       /tmp/memory_touch 740 1 */
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/resource.h>

static double seconds(struct timeval t) { return (double)t.tv_sec + (double)t.tv_usec / 1e6; }

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s MIB HUGE\n", argv[0]);
        return 2;
    }
    const size_t unit = (size_t)2 << 20;
    const size_t bytes = (size_t)strtoul(argv[1], NULL, 10) << 20;
    const int huge = atoi(argv[2]) != 0;
    char *map = mmap(NULL, bytes + unit, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
        perror("mmap");
        return 1;
    }
    char *start = (char *)(((unsigned long)map + unit - 1) & ~(unsigned long)(unit - 1));
    if (huge) madvise(start, bytes, MADV_HUGEPAGE);
    for (size_t i = 0; i < bytes; i += 4096) start[i] = 1;
    struct rusage use;
    getrusage(RUSAGE_SELF, &use);
    printf("%s MiB, huge pages %s: user %.2f s, system %.2f s, minor faults %ld\n", argv[1], huge ? "asked" : "not asked",
           seconds(use.ru_utime), seconds(use.ru_stime), use.ru_minflt);
    return start[bytes / 2] == 1 ? 0 : 1;
}
