#pragma once
// Whether the program's standard output took everything it was given: a full disk, a closed pipe or
// /dev/full must never pass for success. Checked once, at the end, after a last flush.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace args {

// `code`, or 1 with one line on stderr when the output could not be written.
inline int finishOutput(const char* program, int code) {
    errno = 0;
    std::cout.flush();
    const bool streamed = static_cast<bool>(std::cout);
    int err = errno;
    const int flushed = std::fflush(stdout);
    if (err == 0) err = errno;
    if (streamed && flushed == 0 && !std::ferror(stdout)) return code;
    std::cerr << program << ": cannot write the output" << (err != 0 ? std::string(" (") + std::strerror(err) + ")" : "")
              << '\n';
    return 1;
}

}  // namespace args
