#include "cmd/compiler/huge_pages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Descriptions from this size up (about half a million gates) are worth the
// restart.
constexpr off_t large_description = off_t{16} << 20;

const char* const tunables = "GLIBC_TUNABLES";
const char* const huge_heap = "glibc.malloc.hugetlb=1";
// Set for the restarted program only: "0" when GLIBC_TUNABLES was unset
// before, else "1" followed by its former value.
const char* const former = "CKT_FORMER_TUNABLES";

// GLIBC_TUNABLES as it was: `value`, or unset when null.
void restore_tunables(const char* value)
{
    if (value)
        setenv(tunables, value, 1);
    else
        unsetenv(tunables);
    unsetenv(former);
}

bool large_file(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_size >= large_description; }

// Standard input or a named argument is a large regular file. A large file
// named by another argument only costs the restart.
bool large_input(int argc, char** argv)
{
    struct stat st;
    if (fstat(STDIN_FILENO, &st) == 0 && large_file(st)) return true;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-' && stat(argv[i], &st) == 0 && large_file(st)) return true;
    return false;
}

}  // namespace

void restart_with_huge_heap(int argc, char** argv)
{
    if (const char* before = std::getenv(former)) {
        // The restarted program: the programs it starts get the environment
        // as it was.
        restore_tunables(before[0] == '1' ? before + 1 : nullptr);
        return;
    }
    if (!large_input(argc, argv)) return;
    const char* current = std::getenv(tunables);
    if (current && std::string(current).find("glibc.malloc.hugetlb") != std::string::npos) return;
    const std::string before = current ? std::string("1") + current : std::string("0");
    const std::string wanted = current && *current ? std::string(current) + ":" + huge_heap : std::string(huge_heap);
    if (setenv(former, before.c_str(), 1) != 0 || setenv(tunables, wanted.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // No restart (no /proc, say): go on as before, with the environment as it was.
    restore_tunables(current);
}
