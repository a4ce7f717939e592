// Running an outside program without a command interpreter: the words are
// passed as they are, so no file name can act as shell syntax.
#pragma once

#include <string>
#include <vector>

// Runs words[0] (found on PATH) with the other words as its arguments and
// waits for it. With `in_path` its standard input is read from that file,
// with `out_path` its standard output replaces that file's contents.
// Returns the exit status, or -1 when the program could not be started,
// a redirection could not be opened, or the program did not exit normally.
int run_process(const std::vector<std::string>& words, const char* in_path = nullptr,
                const char* out_path = nullptr);
