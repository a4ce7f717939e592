// PLA preprocessor of the -n pipeline: a filter from standard input to
// standard output. PLA words are written in the description language
// itself (plaword lines), so the text passes through unchanged.
#include "textcopy.h"

int main() { return copy_stream(stdin, stdout) ? 0 : 1; }
