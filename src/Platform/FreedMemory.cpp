#include "Platform/FreedMemory.h"

#include <malloc.h>

namespace tallyfold {

void keepFreedMemory() {
    // Large blocks come from the heap rather than from their own mappings, and
    // the heap's free top is not trimmed back to the kernel.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the largest glibc accepts on 64-bit
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

} // namespace tallyfold
