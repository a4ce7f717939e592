#include "support/run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

std::string temp_file(const char* stem)
{
    std::string path = std::string("/tmp/") + stem + ".XXXXXX";
    int fd = mkstemp(path.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    close(fd);
    return path;
}
}  // namespace

RunResult run_program(const std::vector<std::string>& argv, const std::string& input,
                      const std::string& dir)
{
    // Files instead of pipes: no deadlock however much either side writes.
    std::string in_path = temp_file("ckt-in"), out_path = temp_file("ckt-out"),
                err_path = temp_file("ckt-err");
    write_file(in_path, input);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(in_path.c_str(), O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_TRUNC);
        int err = open(err_path.c_str(), O_WRONLY | O_TRUNC);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult result;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_file(out_path);
    result.err = read_file(err_path);
    result.located = take_located_lines(result.err);
    unlink(in_path.c_str());
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    return result;
}

std::string take_located_lines(std::string& err)
{
    static const std::regex head(R"(^[^ :\n][^:\n]*:(\d+:\d+: )?(error|warning|note): .*)");
    static const std::regex quoted(R"(^( {0,4}\d+| {5,6}) \| .*)");
    std::string kept, located;
    bool in_block = false;
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        end = end == std::string::npos ? err.size() : end + 1;
        const std::string line = err.substr(start, end - start);
        const std::string body = line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0));
        if (std::regex_match(body, head) || (in_block && std::regex_match(body, quoted))) {
            located += line;
            in_block = true;
        } else {
            kept += line;
            in_block = false;
        }
        start = end;
    }
    err = kept;
    return located;
}

std::string make_temp_dir()
{
    std::string path = "/tmp/ckt-test.XXXXXX";
    if (!mkdtemp(path.data())) throw std::runtime_error("mkdtemp failed");
    return path;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}
