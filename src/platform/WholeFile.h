#pragma once
// A file read or written whole. Read: without ever blocking (a FIFO, a device or a folder in its
// place is not read) and never past a limit. Written: all of it or nothing, through a temporary file
// of this process's own, so a full disk or a kill never leaves half a file. Plain POSIX, for the
// store, the settings a person writes by hand and the pictures the game saves.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class WholeFile {
public:
    // Which file, and which version of it: any write or replacement changes it.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        long long modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
        static Stamp of(const std::string& path);  // a missing file has the empty stamp
    };

    enum class Status { Read, Missing, Directory, NotRegular, Unreadable, TooLarge };

    Status status = Status::Missing;
    std::string bytes;  // the whole file when read; what was read before the limit when too large
    std::string why;    // a few words for a line in the log, unless read or missing
    Stamp stamp;        // when it is a regular file

    static WholeFile read(const std::string& path, size_t maxBytes);

    // What stopped a write: the step ("create", "write", "sync", "close", "rename"), its errno and
    // the file it was at.
    struct WriteFailure {
        std::string step;
        int error = 0;
        std::string path;
    };
    // Replaces `path` with `bytes`, or leaves it as it was. The temporary file beside it is made new
    // (never through a link in its place) as `path`.tmp-<pid>-<n>. Where `path` is a device or a
    // FIFO (/dev/full, /dev/stdout), the bytes go to it directly, every write checked.
    static std::optional<WriteFailure> write(const std::string& path, std::string_view bytes);

    // The same, for bytes made piece by piece (a picture's encoder): `make` hands each piece to
    // `put`, which is false once a write has failed, and is itself false when it could not make
    // them all (then the step is "make"). Nothing of the whole is ever held in memory at once.
    using Put = std::function<bool(std::string_view piece)>;
    static std::optional<WriteFailure> writeMade(const std::string& path, const std::function<bool(const Put& put)>& make);
};

}  // namespace eng
