#pragma once
// A small file read whole without ever blocking: a FIFO, a device or a folder in its place is not
// read, and a file larger than a limit is not read past it. Plain POSIX, for the store and for the
// settings a person writes by hand.

#include <sys/types.h>

#include <string>

namespace eng {

class SmallFile {
public:
    enum class Status { Read, Missing, Directory, NotRegular, Unreadable, TooLarge };

    Status status = Status::Missing;
    std::string bytes;  // the whole file when read; what was read before the limit when too large
    std::string why;    // a few words for a line in the log, unless read or missing
    off_t size = 0;     // the whole file's, when it is a regular file

    static SmallFile read(const std::string& path, size_t maxBytes);
};

}  // namespace eng
