// The process's operator new, counting. In a file of its own: where the compiler also sees
// the standard containers' inlined allocations, it takes the free below for a mismatch.
#include <atomic>
#include <cstdlib>
#include <new>

#include "frame_bench.hpp"

namespace {

std::atomic<std::size_t> allocation_count{0};

}  // namespace

void* operator new(std::size_t size) {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quillmoor::bench {

std::size_t allocations() { return allocation_count.load(std::memory_order_relaxed); }

}  // namespace quillmoor::bench
