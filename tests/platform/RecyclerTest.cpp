// Scene objects' and components' blocks: a freed one serves the next of its size, and only that.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Recycler.h"

namespace {

TEST(RecyclerTest, AFreedBlockServesTheNextOfItsSizeAndABigOnePassesToTheHeap) {
#ifndef GLOWGRID_RECYCLED_BLOCKS
    GTEST_SKIP() << "this build keeps the plain heap";
#else
    using namespace eng::recycler;
    void* a = take(200);
    std::memset(a, 0xab, 200);  // the whole size asked for is usable
    give(a, 200);
    void* other = take(400);
    EXPECT_NE(other, a);
    EXPECT_EQ(take(193), a);  // within the same 16 bytes
    give(a, 200);
    give(other, 400);

    void* big = take(100000);
    std::memset(big, 0, 100000);
    give(big, 100000);
#endif
}

}  // namespace
