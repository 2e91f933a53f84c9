// The replaced allocation functions of the test binary (see alloc_count.h).
#include "support/alloc_count.h"

#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// With AddressSanitizer, malloc stays with the sanitizer's own interceptor, so only the operator
// new family is counted.
#define TOLVE_COUNT_MALLOC 0
#else
#define TOLVE_COUNT_MALLOC 1
#endif

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Per-thread pair: another thread's allocations never reach it, so plain variables suffice.
thread_local bool t_counting = false;
thread_local long t_allocs = 0;
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocs{0};

// One allocation can add to both counters when both counts are on.
inline void count_one() {
    if (t_counting) ++t_allocs;
    if (g_counting.load(std::memory_order_relaxed)) g_allocs.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if TOLVE_COUNT_MALLOC
extern "C" {
// glibc's own entry points; calling malloc from the replacement below would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);

void* malloc(std::size_t n) {
    count_one();
    return __libc_malloc(n);
}
void* calloc(std::size_t a, std::size_t b) {
    count_one();
    return __libc_calloc(a, b);
}
// Counts one per call, even if the block is resized in place.
void* realloc(void* p, std::size_t n) {
    count_one();
    return __libc_realloc(p, n);
}
// the engine maps its large tables itself (zeroed_block)
void* mmap(void* a, std::size_t n, int prot, int flags, int fd, off_t off) noexcept {
    count_one();
    // The raw system call avoids re-entering this function; on failure it returns -1, which is
    // MAP_FAILED, with errno set.
    return reinterpret_cast<void*>(::syscall(SYS_mmap, a, n, prot, flags, fd, off));
}
}
#endif

namespace {
void* counted_alloc(std::size_t n) {
    // When malloc counts, counting here too would make one new add 2.
    if (!TOLVE_COUNT_MALLOC) count_one();
    // malloc(0) may return null, which operator new would report as bad_alloc; new must give a
    // non-null pointer for size 0.
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = counted_alloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = counted_alloc(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tolve::test {

bool alloc_counts_malloc() { return TOLVE_COUNT_MALLOC != 0; }

void alloc_count_thread_begin() {
    // Reset before switching on, so a second begin discards the earlier count.
    t_allocs = 0;
    t_counting = true;
}
long alloc_count_thread_end() {
    t_counting = false;
    return t_allocs;
}

void alloc_count_all_begin() {
    g_allocs = 0;
    g_counting = true;
}
// A thread that saw the flag set may still add afterwards, so the total is final only once the
// other threads stop allocating.
long alloc_count_all_end() {
    g_counting = false;
    return g_allocs.load();
}

}  // namespace tolve::test
