/*
 * Opens a path, checks through the open descriptor what kind of file it is, then reads it in
 * chunks until the end, an error or the limit. The status drives the read loop, and system call
 * failures are reported in status and why.
 */
#include "platform/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

SmallFile::Stamp stampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

}  // namespace

SmallFile::Stamp SmallFile::Stamp::of(const std::string& path) {
    struct stat st {};
    // Any failure of stat gives the default stamp, whose size of -1 no existing file has.
    if (::stat(path.c_str(), &st) != 0) return {};
    return stampOf(st);
}

SmallFile SmallFile::read(const std::string& path, size_t maxBytes) {
    SmallFile f;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can exist there.
        f.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        f.why = std::strerror(errno);
        return f;
    }
    struct stat st {};
    // Asking the descriptor describes the file actually opened, even if the path has since been
    // replaced.
    if (::fstat(fd, &st) != 0) {
        f.status = Status::Unreadable;
        f.why = std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        f.status = Status::Directory;
        f.why = "a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        f.status = Status::NotRegular;
        f.why = "not a regular file";
    } else {
        f.status = Status::Read;
        f.stamp = stampOf(st);
    }
    char buf[4096];
    while (f.status == Status::Read) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            f.status = Status::Unreadable;
            f.why = std::strerror(errno);
        } else if (n == 0) {
            break;
        } else {
            f.bytes.append(buf, static_cast<size_t>(n));
            // Exactly maxBytes still counts as read. The check follows the append, so bytes may
            // run over by up to one chunk.
            if (f.bytes.size() > maxBytes) {
                f.status = Status::TooLarge;
                f.why = "larger than " + std::to_string(maxBytes / 1024) + " KB";
            }
        }
    }
    ::close(fd);
    return f;
}

}  // namespace eng
