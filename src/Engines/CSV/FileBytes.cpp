#include "Engines/CSV/FileBytes.h"

#include "Platform/RegularFile.h"

#include <sys/mman.h>
#include <unistd.h>

namespace tallyfold {
namespace {

// Room beyond the size the file had when opened: a read that fills it tells a
// file that has grown since.
constexpr std::size_t kGrowthProbe = 4096;

} // namespace

FileBytes::FileBytes(const RegularFile& file) {
    const auto size = static_cast<std::size_t>(file.size());
    if (size > 0) {
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
        if (mapped != MAP_FAILED) {
            guard_.emplace(mapped, size);
            if (guard_->guarded()) {
                ::madvise(mapped, size, MADV_SEQUENTIAL);
                mapped_ = mapped;
                bytes_ = {static_cast<const char*>(mapped), size};
                return;
            }
            guard_.reset();
            ::munmap(mapped, size);
        }
    }
    readWhole(file);
}

FileBytes::~FileBytes() {
    // The guard goes first, so that no SIGBUS at this address is taken for one
    // of this mapping once the address is free for other mappings.
    guard_.reset();
    if (mapped_ != nullptr) {
        ::munmap(mapped_, bytes_.size());
    }
}

void FileBytes::readWhole(const RegularFile& file) {
    owned_ = MappedRegion(static_cast<std::size_t>(file.size()) + kGrowthProbe);
    std::size_t size = 0;
    for (;;) {
        const std::size_t room = owned_.size() - size;
        const std::size_t read = file.readAt(size, static_cast<char*>(owned_.data()) + size, room);
        size += read;
        if (read < room) {
            break; // the end of the file
        }
        owned_.grow(owned_.size() * 2);
    }
    bytes_ = {static_cast<const char*>(owned_.data()), size};
}

void FileBytes::release(const char* readUpTo) {
    if (readUpTo < bytes_.data() || readUpTo > bytes_.data() + bytes_.size()) {
        return;
    }
    static const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t end = static_cast<std::size_t>(readUpTo - bytes_.data()) / pageSize * pageSize;
    if (end > released_) {
        ::madvise(const_cast<char*>(bytes_.data()) + released_, end - released_, MADV_DONTNEED);
        released_ = end;
    }
}

} // namespace tallyfold
