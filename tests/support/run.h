// Helpers for tests that run the built programs and generated simulators.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct RunResult {
    int status = -1;  // exit status, or -1 when the process did not exit
    std::string out;
    std::string err;      // standard error without the located messages
    std::string located = {};  // the located messages (FILE:LINE:COL: lines, quoted line, caret)
};

// Moves the located messages (a "FILE:LINE:COL: error|warning|note: " line
// with its quoted source line and caret line) out of `err` into the result.
std::string take_located_lines(std::string& err);

// Runs argv[0] with the arguments in `dir`, feeding `input` on standard
// input; captures standard output and standard error.
RunResult run_program(const std::vector<std::string>& argv, const std::string& input = "",
                      const std::string& dir = ".");

// A fresh private directory for one test's files.
std::string make_temp_dir();

// A fresh private directory, removed with everything in it when the object
// goes (also when an assertion ends the test early).
class TempDir {
public:
    TempDir() : path_(make_temp_dir()) {}
    TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
