#pragma once
// A small file read whole without ever blocking: a FIFO, a device or a folder in its place is not
// read, and a file larger than a limit is not read past it. Plain POSIX, for the store and for the
// settings a person writes by hand.

#include <sys/types.h>

#include <string>

namespace eng {

class SmallFile {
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

    static SmallFile read(const std::string& path, size_t maxBytes);
};

}  // namespace eng
