// Counting of heap allocations for the tests that show a hot path
// allocates nothing.  The test binary replaces the allocation functions
// (operator new and, outside the address sanitizer, malloc, calloc and
// realloc) with versions that count while a scope asks for it.
#pragma once

namespace tolve::test {

/// True when the C allocation functions are counted too (not under the
/// address sanitizer, which owns them).
bool alloc_counts_malloc();

/// Counting of the calling thread's allocations.
void alloc_count_thread_begin();
long alloc_count_thread_end();

/// Counting of every thread's allocations (the workers of parallel loops
/// included).
void alloc_count_all_begin();
long alloc_count_all_end();

}  // namespace tolve::test
