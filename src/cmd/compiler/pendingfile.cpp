/*
 * Holds the output under a temporary name until commit_pending renames it or discard_pending
 * removes it. All three functions share one record, so a file must be committed or discarded
 * before the next is opened.
 */
#include "cmd/compiler/pendingfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

struct Pending {
    std::FILE* stream = nullptr;
    std::string temporary;
    std::string path;
};

Pending pending;

// The mode a file made by fopen would get: 0666 less the umask.
mode_t created_mode()
{
    // The umask can only be read by setting it, so it is put back at once. With 022 the result is
    // 0644, where mkstemp alone would leave 0600.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::FILE* open_pending(const std::string& path)
{
    std::vector<char> name(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the NUL
    int fd = mkstemp(name.data());
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, "w");
    if (!stream || fchmod(fd, created_mode()) != 0) {
        // The clean-up calls may change errno, so the first cause is kept for the caller.
        int error = errno;
        if (stream) std::fclose(stream); else close(fd);
        unlink(name.data());
        errno = error;
        return nullptr;
    }
    // One pending file at a time, so one buffer serves them all.
    static char buffer[text_buffer_size];
    std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
    pending = {stream, name.data(), path};
    // The static initialiser registers the exit handler once, however many files are opened.
    static const bool registered = std::atexit(discard_pending) == 0;
    (void)registered;
    return stream;
}

bool commit_pending()
{
    if (!pending.stream) return true;
    // fclose writes out the last buffered text, so a full disk may show only here and must prevent
    // the rename.
    bool written = std::fclose(pending.stream) == 0;
    pending.stream = nullptr;
    if (written && std::rename(pending.temporary.c_str(), pending.path.c_str()) == 0) {
        pending.temporary.clear();
        return true;
    }
    int error = errno;
    unlink(pending.temporary.c_str());
    pending.temporary.clear();
    errno = error;
    return false;
}

void discard_pending()
{
    if (pending.stream) std::fclose(pending.stream);
    pending.stream = nullptr;
    if (!pending.temporary.empty()) unlink(pending.temporary.c_str());
    pending.temporary.clear();
}
