#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tallyfold {

// A file opened for reading only when it is a regular file. Opening never
// waits (a named pipe would otherwise block until a writer comes), and a
// folder, pipe or device is refused. Every failure is a FileError naming the
// file.
class RegularFile {
  public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int descriptor() const { return descriptor_; }
    // The size when the file was opened; it may change while it is read.
    uint64_t size() const { return size_; }

    // The whole file, read to its end. A file that holds more than `maxBytes`
    // (also one that grows while it is read) fails with `tooLargeReason`.
    std::string readAll(uint64_t maxBytes, const std::string& tooLargeReason) const;

    // Reads from `offset` on until `capacity` bytes are held in `buffer` or the
    // file ends; returns the count, below `capacity` only at the end of the
    // file. Several threads may read different parts at the same time.
    std::size_t readAt(uint64_t offset, char* buffer, std::size_t capacity) const;

  private:
    std::filesystem::path path_;
    int descriptor_ = -1;
    uint64_t size_ = 0;
};

} // namespace tallyfold
