#include "Engines/CSV/MappedBuffer.h"

#include "Platform/HugePages.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace tallyfold {
namespace {

// Below this a region comes from the heap; above it mapping pays for its system calls.
constexpr std::size_t kMappingThreshold = std::size_t{256} << 10;

// Mappings span whole pages. The huge-page advice covers whole pages only, so
// a mapping that ended inside a page would be split in two by it, and
// remapping a split region to grow it fails.
std::size_t wholePages(std::size_t bytes) {
    static const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + pageSize - 1) / pageSize * pageSize;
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
    bytes = wholePages(bytes);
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
    bytes = wholePages(bytes);
    void* data = ::mremap(data_, size_, bytes, MREMAP_MAYMOVE);
    if (data == MAP_FAILED) {
        throw std::bad_alloc();
    }
    adviseHugePages(data, bytes);
    data_ = data;
    size_ = bytes;
}

void MappedRegion::shrink(std::size_t bytes) {
    if (bytes == 0) {
        *this = MappedRegion();
        return;
    }
    if (!mapped_) {
        if (bytes < size_) {
            // Shrinking a heap block in place cannot fail in practice; if it does, the larger block stays.
            if (void* data = std::realloc(data_, bytes)) {
                data_ = data;
                size_ = bytes;
            }
        }
        return;
    }
    bytes = wholePages(bytes);
    if (bytes < size_) {
        ::munmap(static_cast<char*>(data_) + bytes, size_ - bytes);
        size_ = bytes;
    }
}

} // namespace tallyfold
