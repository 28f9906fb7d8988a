/*
 * Rounds a large block inward to whole 4 KiB pages and advises huge pages for them.
 */
#include "Platform/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace tallyfold {
namespace {

constexpr std::size_t kMinimumAdvisedBytes = std::size_t{4} << 20;
constexpr uintptr_t kPageSize = 4096;

} // namespace

void adviseHugePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < kMinimumAdvisedBytes) {
        return;
    }
    // Start rounds up, end rounds down: an 8 MiB block at 0x1010 covers 0x2000 to 0x801000.
    const auto begin = (reinterpret_cast<uintptr_t>(data) + kPageSize - 1) & ~(kPageSize - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPageSize - 1);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace tallyfold
