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
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size_));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw FileError("read", path_, std::strerror(errno));
        }
        if (n == 0) {
            return bytes;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) {
            throw FileError("read", path_, tooLargeReason);
        }
    }
}

} // namespace tallyfold
