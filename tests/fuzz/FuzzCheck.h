#pragma once
// A broken promise found by a fuzz target: say which, then abort, so libFuzzer keeps the input and
// the replay test fails on it.

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(cond, what)                                                                          \
    do {                                                                                                \
        if (!(cond)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, std::string(what).c_str()); \
            std::abort();                                                                               \
        }                                                                                               \
    } while (0)

// Reads a fuzz input front to back; past its end every read is 0.
class ByteReader {
public:
    ByteReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    unsigned byte() { return pos_ < size_ ? data_[pos_++] : 0u; }
    // 0 .. n-1, for n >= 1.
    unsigned below(unsigned n) { return n <= 256 ? byte() % n : (byte() << 8 | byte()) % n; }

private:
    const unsigned char* data_;
    size_t size_;
    size_t pos_ = 0;
};
