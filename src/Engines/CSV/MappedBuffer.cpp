#include "Engines/CSV/MappedBuffer.h"

#include "Platform/HugePages.h"

#include <new>
#include <sys/mman.h>

namespace tallyfold {

MappedRegion::MappedRegion(std::size_t bytes) {
    if (bytes == 0) {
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
}

MappedRegion::~MappedRegion() {
    if (data_ != nullptr) {
        ::munmap(data_, size_);
    }
}

void MappedRegion::grow(std::size_t bytes) {
    if (data_ == nullptr) {
        *this = MappedRegion(bytes);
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
