// The web build's heap: blocks of a power of two bytes, a free list for each size, a freed block
// kept on its list and handed out again. No block is split, merged or given back: the game asks
// for the same few sizes again and again, and this is a fraction of a general allocator's code.

#include <emscripten/heap.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" char __heap_base;  // where the linker ends the program's own memory

namespace {

constexpr std::size_t kHeader = 8;  // the block's size class, before what the caller gets
constexpr int kClasses = 27;        // blocks of 16 bytes up to 1 GB

struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* freeBlocks[kClasses];

std::size_t blockBytes(int k) { return std::size_t{16} << k; }

// The smallest class whose blocks hold n bytes after the header; -1 for none.
int classFor(std::size_t n) {
    for (int k = 0; k < kClasses; ++k)
        if (n <= blockBytes(k) - kHeader) return k;
    return -1;
}

int& classOf(void* p) { return *reinterpret_cast<int*>(static_cast<char*>(p) - kHeader); }

uintptr_t heapTop = 0;  // the first byte no block holds yet

// Fresh memory at the top of the heap, the memory grown to hold it; none when it cannot grow.
char* fresh(std::size_t bytes) {
    if (!heapTop) heapTop = (reinterpret_cast<uintptr_t>(&__heap_base) + 15) & ~uintptr_t{15};
    uintptr_t end = heapTop + bytes;
    if (end < heapTop || (end > emscripten_get_heap_size() && !emscripten_resize_heap(end))) return nullptr;
    char* block = reinterpret_cast<char*>(heapTop);
    heapTop = end;
    return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t n) {
    int k = classFor(n);
    if (k < 0) return nullptr;
    char* block = reinterpret_cast<char*>(freeBlocks[k]);
    if (block) {
        freeBlocks[k] = freeBlocks[k]->next;
    } else if (!(block = fresh(blockBytes(k)))) {
        return nullptr;
    }
    void* p = block + kHeader;
    classOf(p) = k;
    return p;
}

void free(void* p) {
    if (!p) return;
    int k = classOf(p);
    auto* block = reinterpret_cast<FreeBlock*>(static_cast<char*>(p) - kHeader);
    block->next = freeBlocks[k];
    freeBlocks[k] = block;
}

void* calloc(std::size_t count, std::size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;
    void* p = malloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* realloc(void* p, std::size_t n) {
    if (!p) return malloc(n);
    std::size_t held = blockBytes(classOf(p)) - kHeader;
    if (n <= held) return p;
    void* q = malloc(n);
    if (q) {
        std::memcpy(q, p, held);
        free(p);
    }
    return q;
}

}  // extern "C"
