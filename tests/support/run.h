// Helpers for tests that run the built programs and generated simulators.
#pragma once

#include <string>
#include <vector>

struct RunResult {
    int status = -1;  // exit status, or -1 when the process did not exit
    std::string out;
    std::string err;
};

// Runs argv[0] with the arguments in `dir`, feeding `input` on standard
// input; captures standard output and standard error.
RunResult run_program(const std::vector<std::string>& argv, const std::string& input = "",
                      const std::string& dir = ".");

// A fresh private directory for one test's files.
std::string make_temp_dir();
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
