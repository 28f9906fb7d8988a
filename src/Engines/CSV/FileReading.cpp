#include "Engines/CSV/DirtyCSVParser.h"
#include "Platform/RegularFile.h"

#include <limits>
#include <sys/mman.h>
#include <unistd.h>

namespace tallyfold {
namespace {

// The whole file's bytes: mapped when the system allows it, read otherwise.
class FileBytes {
  public:
    explicit FileBytes(const RegularFile& file) {
        const auto size = static_cast<std::size_t>(file.size());
        if (size == 0) {
            return;
        }
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.descriptor(), 0);
        if (mapped != MAP_FAILED) {
            ::madvise(mapped, size, MADV_SEQUENTIAL);
            mapped_ = mapped;
            bytes_ = {static_cast<const char*>(mapped), size};
            return;
        }
        buffer_ = file.readAll(std::numeric_limits<uint64_t>::max(), {});
        bytes_ = buffer_;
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
    void* mapped_ = nullptr;
    std::size_t released_ = 0;
    std::string buffer_;
    std::string_view bytes_;
};

} // namespace

ParsedCSVTable DirtyCSVParser::parse(const std::filesystem::path& url, std::optional<int64_t> maxRows,
                                     std::stop_token stop) const {
    const RegularFile file(url);
    FileBytes contents(file);
    return parseBytes(contents.bytes(), url.filename().string(), url, maxRows, stop,
                      [&contents](const char* readUpTo) { contents.release(readUpTo); });
}

} // namespace tallyfold
