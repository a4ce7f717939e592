/*
 * Finds files by their place relative to the running executable, read from Linux's /proc/self/exe;
 * an empty result lets callers fall back.
 */
#include "cmd/compiler/selfpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

std::string executable_directory()
{
    std::vector<char> buffer(4096);
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no NUL and cuts long paths silently, so a completely filled buffer is treated
    // as a failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return "";
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// `relative` taken from the executable's folder, when it exists and is of
// the file type `type` (S_IFREG, S_IFDIR); otherwise empty.
std::string existing_beside(const std::string& relative, mode_t type)
{
    std::string dir = executable_directory();
    if (dir.empty()) return "";
    // Resolves ".." in the text alone: "/opt/ckt/bin" with "../share/ckt/macros" becomes
    // "/opt/ckt/share/ckt/macros".
    std::string path = std::filesystem::path(dir + "/" + relative).lexically_normal().string();
    struct stat st;
    // stat follows symbolic links, so a link to a file of the wanted type is accepted.
    if (stat(path.c_str(), &st) != 0 || (st.st_mode & S_IFMT) != type) return "";
    return path;
}

}  // namespace

std::string beside_executable(const std::string& relative) { return existing_beside(relative, S_IFREG); }

std::string folder_beside_executable(const std::string& relative) { return existing_beside(relative, S_IFDIR); }

std::string sibling_program(const std::string& name)
{
    std::string path = beside_executable(name);
    // A file without execute permission is passed over in favour of the PATH lookup.
    if (!path.empty() && access(path.c_str(), X_OK) == 0) return path;
    return name;
}
