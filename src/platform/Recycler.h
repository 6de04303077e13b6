#pragma once
// Blocks for scene objects and components, kept when freed and handed out again by size: a scene
// change frees a few hundred of them and the next scene asks for as many of the same sizes at once.
// One thread, as the engine. The web build and the sanitizers keep the plain heap.

#include <cstddef>

#if !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#define GLOWGRID_RECYCLED_BLOCKS 1
#endif

namespace eng::recycler {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes);

}  // namespace eng::recycler
