/*
 * Serves zeroed blocks from calloc below 1 MiB and from mmap otherwise.
 */
#include "core/array.h"

#include <sys/mman.h>

#include <cstdlib>

namespace tolve {

namespace {
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;
}

void* zeroed_block(std::size_t bytes) {
    if (bytes < kMappedFrom) return std::calloc(bytes, 1);
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // Failure of mmap is MAP_FAILED, which callers testing for null would miss.
    return p == MAP_FAILED ? nullptr : p;
}

void release_block(void* p, std::size_t bytes) {
    if (!p) return;
    // Size alone picks the deallocator, so it must equal the one requested.
    if (bytes < kMappedFrom) {
        std::free(p);
    } else {
        ::munmap(p, bytes);
    }
}

}  // namespace tolve
