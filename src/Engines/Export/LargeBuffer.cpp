#include "Engines/Export/LargeBuffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace tallyfold::export_detail {
namespace {

// Below two huge pages there is nothing to gain.
constexpr std::size_t kMinimumAdvisedBytes = 4u << 20;
constexpr uintptr_t kPageSize = 4096;

} // namespace

void adviseHugePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < kMinimumAdvisedBytes) {
        return;
    }
    const auto begin = (reinterpret_cast<uintptr_t>(data) + kPageSize - 1) & ~(kPageSize - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPageSize - 1);
    // Only advice: when the kernel declines, the pages are simply small.
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void reserveLargeBuffer(std::string& buffer, std::size_t bytes) {
    buffer.reserve(bytes);
    adviseHugePages(buffer.data(), buffer.capacity());
}

} // namespace tallyfold::export_detail
