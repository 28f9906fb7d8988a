#include "Engines/CSV/MappedBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace tallyfold {
namespace {

constexpr std::size_t kHugePageThreshold = std::size_t{4} << 20;
// Below this a region comes from the heap; above it mapping pays for its system calls.
constexpr std::size_t kMappingThreshold = std::size_t{256} << 10;

void adviseHugePages(void* data, std::size_t bytes) {
    if (bytes >= kHugePageThreshold) {
        ::madvise(data, bytes, MADV_HUGEPAGE);
    }
}

} // namespace

MappedRegion::MappedRegion(std::size_t bytes) {
    if (bytes == 0) {
        return;
    }
    if (bytes < kMappingThreshold) {
        data_ = std::malloc(bytes);
        if (data_ == nullptr) {
            throw std::bad_alloc();
        }
        size_ = bytes;
        return;
    }
    void* data =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    adviseHugePages(data, bytes);
    data_ = data;
    size_ = bytes;
    mapped_ = true;
}

MappedRegion::~MappedRegion() {
    if (mapped_) {
        ::munmap(data_, size_);
    } else {
        std::free(data_);
    }
}

void MappedRegion::grow(std::size_t bytes) {
    if (data_ == nullptr) {
        *this = MappedRegion(bytes);
        return;
    }
    if (!mapped_ && bytes < kMappingThreshold) {
        void* data = std::realloc(data_, bytes);
        if (data == nullptr) {
            throw std::bad_alloc();
        }
        data_ = data;
        size_ = bytes;
        return;
    }
    if (!mapped_) {
        MappedRegion larger(bytes);
        std::memcpy(larger.data_, data_, size_);
        *this = std::move(larger);
        return;
    }
    void* data = ::mremap(data_, size_, bytes, MREMAP_MAYMOVE);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    adviseHugePages(data, bytes);
    data_ = data;
    size_ = bytes;
}

} // namespace tallyfold
