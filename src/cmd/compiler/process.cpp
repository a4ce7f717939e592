/*
 * Runs a program with fork and execvp, optionally with redirected input and output, and waits for
 * it to end.
 */
#include "cmd/compiler/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Opens a redirection target; -1 (with a message) when it cannot be opened.
int open_redirect(const char* path, int flags)
{
    // The child's dup2 copies lose the close-on-exec flag, so the program gets only its standard
    // streams and not these descriptors.
    int fd = open(path, flags | O_CLOEXEC, 0600);
    if (fd < 0) std::fprintf(stderr, "Can't open %s\n", path);
    return fd;
}

}  // namespace

int run_process(const std::vector<std::string>& words, const char* in_path, const char* out_path)
{
    if (words.empty()) return -1;
    int in = -1, out = -1;
    if (in_path && (in = open_redirect(in_path, O_RDONLY)) < 0) return -1;
    if (out_path && (out = open_redirect(out_path, O_WRONLY | O_CREAT | O_TRUNC)) < 0) {
        if (in >= 0) close(in);
        return -1;
    }
    std::vector<char*> args;
    for (const std::string& w : words) args.push_back(const_cast<char*>(w.c_str()));
    args.push_back(nullptr);

    // Buffered text goes out first, so it precedes the child's output.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (in >= 0 && dup2(in, STDIN_FILENO) < 0) _exit(127);
        if (out >= 0 && dup2(out, STDOUT_FILENO) < 0) _exit(127);
        execvp(args[0], args.data());
        std::fprintf(stderr, "Can't run %s\n", args[0]);
        // _exit skips the exit handlers, which would otherwise remove the parent's temporary files
        // from the child. The caller sees a failed exec as status 127.
        _exit(127);
    }
    if (in >= 0) close(in);
    if (out >= 0) close(out);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
