#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer's runtime, whose allocator mallinfo does not see: under ThreadSanitizer mallinfo gives 0.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

/// What the heap lends out now. Each allocator rounds a block up in its own way, and glibc counts the small blocks
/// that it keeps for reuse as lent, so a bound on it leaves room for a few pages.
inline std::size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped apart from the heap's arena, and counted apart.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}
