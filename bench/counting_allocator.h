// Counts every heap allocation made through operator new, so that a benchmark can report what a loop
// allocated: read HeapAllocations() before and after it.
//
// It replaces the program's global operator new and delete, so include it in exactly one source file
// of a program (each benchmark program here is one file).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<int64_t> heapAllocations{0};

/// Allocations through operator new since the program started.
inline int64_t HeapAllocations() {
    return heapAllocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// GCC cannot see that the replaced new takes its memory from malloc, and warns where delete is inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    bench::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
