#pragma once
// Blocks for scene objects and components, kept when freed and handed out again by size: a scene
// change frees a few hundred of them and the next scene asks for as many of the same sizes at once.
// One thread, as the engine. The web build and the sanitizers keep the plain heap.

#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GLOWGRID_PLAIN_HEAP 1  // GCC's address sanitizer
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOWGRID_PLAIN_HEAP 1  // clang's
#endif
#endif
#if !defined(__EMSCRIPTEN__) && !defined(GLOWGRID_PLAIN_HEAP)
#define GLOWGRID_RECYCLED_BLOCKS 1
#endif

namespace eng::recycler {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes);

#ifdef GLOWGRID_RECYCLED_BLOCKS
// For the short lists every object keeps (its components, its children).
template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { give(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};
template <typename T>
using Vector = std::vector<T, Allocator<T>>;
#else
template <typename T>
using Vector = std::vector<T>;
#endif

}  // namespace eng::recycler
