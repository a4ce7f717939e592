// runstat: runs a command and records what it cost, for the benchmarks.
//
//   runstat OUT LIMIT CMD...
//
// Runs CMD with the standard streams inherited and a time limit of LIMIT
// seconds (0: none), then writes "wall user system peak_kib" to OUT: wall
// seconds, CPU seconds in user and system mode and the peak resident size,
// including the programs CMD started and waited for. Exits with CMD's
// status, 124 when the time limit ended it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

volatile sig_atomic_t child_group = 0;
volatile sig_atomic_t timed_out = 0;

void on_alarm(int) {
    timed_out = 1;
    if (child_group > 0) kill(-child_group, SIGKILL);
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: runstat OUT LIMIT_SECONDS COMMAND...\n");
        return 2;
    }
    const unsigned limit = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10));
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("runstat: fork");
        return 2;
    }
    if (pid == 0) {
        setpgid(0, 0);  // its own group, so the time limit stops everything it started
        execvp(argv[3], argv + 3);
        std::perror("runstat: exec");
        _exit(127);
    }
    setpgid(pid, pid);
    child_group = pid;
    struct sigaction action {};
    action.sa_handler = on_alarm;
    sigaction(SIGALRM, &action, nullptr);
    if (limit > 0) alarm(limit);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
    alarm(0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror("runstat: output file");
        return 2;
    }
    std::fprintf(out, "%.4f %.4f %.4f %ld\n", wall, seconds(usage.ru_utime), seconds(usage.ru_stime),
                 usage.ru_maxrss);
    std::fclose(out);
    if (timed_out) return 124;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}
