/*
 * Opens a path read-only, refuses anything but a regular file, and reads it with pread at explicit
 * offsets; readAll builds on readAt.
 */
#include "Platform/RegularFile.h"

#include "Models/FileError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {

RegularFile::RegularFile(const std::filesystem::path& path) : path_(path) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        throw FileError("read", path, std::strerror(errno));
    }
    struct stat status {};
    // The checks run on the open descriptor, so they judge what was opened, not what the path may
    // name later.
    const char* refusal = nullptr;
    if (::fstat(descriptor_, &status) != 0) {
        refusal = std::strerror(errno);
    } else if (S_ISDIR(status.st_mode)) {
        refusal = "it is a folder, not a file";
    } else if (!S_ISREG(status.st_mode)) {
        refusal = "it is not a regular file";
    }
    if (refusal != nullptr) {
        ::close(descriptor_);
        throw FileError("read", path, refusal);
    }
    size_ = static_cast<uint64_t>(status.st_size);
}

RegularFile::~RegularFile() {
    ::close(descriptor_);
}

std::string RegularFile::readAll(uint64_t maxBytes, const std::string& tooLargeReason) const {
    if (size_ > maxBytes) {
        throw FileError("read", path_, tooLargeReason);
    }
    // One byte more than the size tells a file that has grown since it was opened.
    std::string bytes(static_cast<std::size_t>(size_) + 1, '\0');
    std::size_t held = 0;
    for (;;) {
        held += readAt(held, bytes.data() + held, bytes.size() - held);
        // Checked after every pass, so a file that grows past maxBytes fails even though the size
        // check above passed.
        if (held > maxBytes) {
            throw FileError("read", path_, tooLargeReason);
        }
        if (held < bytes.size()) {
            bytes.resize(held);
            return bytes;
        }
        // A full buffer means the file grew: with size 100 the 101-byte buffer fills, so it
        // doubles to 202 and reading resumes at 101.
        bytes.resize(bytes.size() * 2);
    }
}

std::size_t RegularFile::readAt(uint64_t offset, char* buffer, std::size_t capacity) const {
    // A single read returns at most about 2 GiB.
    constexpr std::size_t kMaxRead = std::size_t{1} << 30;
    std::size_t held = 0;
    while (held < capacity) {
        // pread moves no shared file position, which is what lets threads read different parts at
        // once.
        const ssize_t n = ::pread(descriptor_, buffer + held, std::min(capacity - held, kMaxRead),
                                  static_cast<off_t>(offset + held));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw FileError("read", path_, std::strerror(errno));
        }
        // Zero bytes means end of file; the short count tells the caller.
        if (n == 0) {
            break;
        }
        held += static_cast<std::size_t>(n);
    }
    return held;
}

} // namespace tallyfold
