/*
 * Reads and replaces files through raw POSIX descriptors, reporting failures as values and not as
 * exceptions. A read opens first and then judges the open descriptor, so the kind, the stamp and
 * the bytes all belong to the same file. The two writers share one path: the whole-buffer form
 * passes its bytes as a single piece to the piecewise form, which writes, syncs, closes and
 * renames in that order.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

WholeFile::Stamp stampOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

bool writeAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that returns 0 sets no errno, so one is supplied; going on could loop for ever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

unsigned temporaries = 0;  // this process's temporary files so far, for names of their own

}  // namespace

WholeFile::Stamp WholeFile::Stamp::of(const std::string& path) {
    struct stat st {};
    // Every stat failure ends here, not just a missing file. The empty stamp's size of -1 keeps it
    // apart from a file of 0 bytes.
    if (::stat(path.c_str(), &st) != 0) return {};
    return stampOf(st);
}

WholeFile WholeFile::read(const std::string& path, size_t maxBytes) {
    WholeFile f;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        f.status = errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
        f.why = std::strerror(errno);
        return f;
    }
    struct stat st {};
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
    // Any other status skips the loop but still reaches the close below.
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
            // Checked after each append, so `bytes` can pass the limit by up to one buffer: with a
            // limit of 10000, full reads stop at 12288. A file of exactly the limit is still read.
            if (f.bytes.size() > maxBytes) {
                f.status = Status::TooLarge;
                f.why = "larger than " + std::to_string(maxBytes / 1024) + " KB";
            }
        }
    }
    ::close(fd);
    return f;
}

std::optional<WholeFile::WriteFailure> WholeFile::write(const std::string& path, std::string_view bytes) {
    return writeMade(path, [bytes](const Put& put) { return put(bytes); });
}

std::optional<WholeFile::WriteFailure> WholeFile::writeMade(const std::string& path,
                                                            const std::function<bool(const Put& put)>& make) {
    struct stat st {};
    const bool inPlace = ::stat(path.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    std::string tmp = path;
    int fd = -1;
    if (inPlace) {
        // With O_NONBLOCK a FIFO that has no reader fails here at once and does not wait for one.
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    } else {
        for (int tries = 0; fd < 0 && tries < 100; ++tries) {
            tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaries);
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            // Only a name already taken is worth another try, with the next number.
            if (fd < 0 && errno != EEXIST) break;
        }
    }
    if (fd < 0) return WriteFailure{"create", errno, tmp};
    std::string step;
    int err = 0;
    bool written = true;
    const bool made = make([&](std::string_view piece) {
        if (written && !writeAll(fd, piece.data(), piece.size())) {
            written = false;
            // Saved at once, since later calls may change errno.
            err = errno;
        }
        return written;
    });
    // A failed write comes first, because `make` will often return false just on account of it.
    if (!written)
        step = "write";
    else if (!made)
        step = "make", err = EIO;
    else if (!inPlace && ::fsync(fd) != 0)
        step = "sync", err = errno;
    if (::close(fd) != 0 && step.empty()) {
        step = "close";
        err = errno;
    }
    // Reached only once the data is synced and closed, so `path` never names a half-written file.
    if (step.empty() && !inPlace && ::rename(tmp.c_str(), path.c_str()) != 0) {
        step = "rename";
        err = errno;
    }
    if (!step.empty()) {
        if (!inPlace) ::unlink(tmp.c_str());
        return WriteFailure{step, err, path};
    }
    return std::nullopt;
}

}  // namespace eng
