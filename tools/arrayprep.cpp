// PLA preprocessor of the -n pipeline: a filter from standard input to
// standard output. PLA words are written in the description language
// itself (plaword lines), so the text passes through unchanged.
#include "textcopy.h"

int main(int argc, char** argv) { return pass_through_main(argc, argv, "arrayprep", "PLA words"); }
