#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/FileError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyfold {
namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return descriptor_; }

  private:
    int descriptor_;
};

// The whole file's bytes: mapped when the system allows it, read otherwise.
class FileBytes {
  public:
    FileBytes(const FileDescriptor& file, std::size_t size, const std::filesystem::path& path) {
        if (size == 0) {
            return;
        }
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
        if (mapped != MAP_FAILED) {
            ::madvise(mapped, size, MADV_SEQUENTIAL);
            mapped_ = mapped;
            bytes_ = {static_cast<const char*>(mapped), size};
            return;
        }
        readAll(file, size, path);
    }
    ~FileBytes() {
        if (mapped_ != nullptr) {
            ::munmap(mapped_, bytes_.size());
        }
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    std::string_view bytes() const { return bytes_; }

    // Gives the mapped pages before `readUpTo` back to the system: the file
    // stays in the page cache, but a parse then needs about the table's memory
    // instead of the table's and the whole file's.
    void release(const char* readUpTo) {
        const auto* begin = static_cast<const char*>(mapped_);
        if (mapped_ == nullptr || readUpTo < begin || readUpTo > begin + bytes_.size()) {
            return; // the text being read is a converted copy, not the mapping
        }
        static const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t end = static_cast<std::size_t>(readUpTo - begin) / pageSize * pageSize;
        if (end > released_) {
            ::madvise(static_cast<char*>(mapped_) + released_, end - released_, MADV_DONTNEED);
            released_ = end;
        }
    }

  private:
    void readAll(const FileDescriptor& file, std::size_t size, const std::filesystem::path& path) {
        buffer_.resize(size);
        std::size_t filled = 0;
        while (filled < buffer_.size()) {
            const ssize_t n = ::read(file.get(), buffer_.data() + filled, buffer_.size() - filled);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                throw FileError("read", path, std::strerror(errno));
            }
            if (n == 0) {
                break; // the file shrank since it was measured
            }
            filled += static_cast<std::size_t>(n);
        }
        buffer_.resize(filled);
        bytes_ = buffer_;
    }

    void* mapped_ = nullptr;
    std::size_t released_ = 0;
    std::string buffer_;
    std::string_view bytes_;
};

} // namespace

ParsedCSVTable DirtyCSVParser::parse(const std::filesystem::path& url, std::optional<int64_t> maxRows,
                                     std::stop_token stop) const {
    // Opened without blocking: opening a FIFO for reading would otherwise wait
    // for a writer that may never come.
    const FileDescriptor file(::open(url.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        throw FileError("read", url, std::strerror(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw FileError("read", url, std::strerror(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw FileError("read", url, "it is a folder, not a file");
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileError("read", url, "it is not a regular file");
    }
    FileBytes contents(file, static_cast<std::size_t>(status.st_size), url);
    return parseBytes(contents.bytes(), url.filename().string(), url, maxRows, stop,
                      [&contents](const char* readUpTo) { contents.release(readUpTo); });
}

} // namespace tallyfold
