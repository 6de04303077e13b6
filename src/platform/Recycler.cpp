#include "platform/Recycler.h"

#include <new>

#ifdef GLOWGRID_RECYCLED_BLOCKS

namespace eng::recycler {

namespace {
constexpr std::size_t kGrain = 16;    // the heap's own alignment
constexpr std::size_t kClasses = 40;  // up to 624 bytes; a larger block goes to the heap as it is

struct Free {
    Free* next;
};
Free* g_free[kClasses] = {};

std::size_t classOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }
}  // namespace

void* take(std::size_t bytes) {
    const std::size_t k = classOf(bytes);
    if (k >= kClasses) return ::operator new(bytes);
    if (Free* f = g_free[k]) {
        g_free[k] = f->next;
        return f;
    }
    return ::operator new(k * kGrain);
}

void give(void* block, std::size_t bytes) {
    if (!block) return;
    const std::size_t k = classOf(bytes);
    if (k >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto* f = static_cast<Free*>(block);
    f->next = g_free[k];
    g_free[k] = f;
}

}  // namespace eng::recycler

#endif
