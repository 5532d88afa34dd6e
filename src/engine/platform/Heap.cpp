#include "engine/platform/Heap.h"

// Any header of the C library says whether it is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace loam {

void LimitHeaps() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void TrimHeaps() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void GiveLargeBlocksBack() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
#endif
}

}  // namespace loam
