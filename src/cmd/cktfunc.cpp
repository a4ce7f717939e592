// cktfunc: writes a word-level functional simulator.
#include "cmd/backends.h"

int main(int argc, char** argv) { run_compiler(argc, argv, Program::func, func_backend()); }
