// Huge pages for the heap on large descriptions.
//
// A million-gate description takes hundreds of megabytes of small heap
// blocks (pin lists, names, the waveform table); touched page by page they
// cost about a fifth of the run on a virtual machine, where every page
// fault is dear. glibc's allocator asks the kernel for huge pages when the
// tunable glibc.malloc.hugetlb=1 is set, and it reads its tunables only when
// a program starts: so on a large input the program starts itself again,
// before it has read or written anything, with that tunable added. What it
// does is unchanged; the programs it starts see the environment as it was.
#pragma once

// Call first in main. Returns at once on small inputs; on large ones it
// replaces the process by the same program with the same arguments, and
// returns there. Goes on unchanged when the restart cannot be made.
void restart_with_huge_heap(int argc, char** argv);
