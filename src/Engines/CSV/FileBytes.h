#pragma once

#include "Engines/CSV/GuardedRange.h"
#include "Engines/CSV/MappedBuffer.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tallyfold {

class RegularFile;

// The whole file's bytes: mapped, with the mapping guarded so that a file cut
// shorter while it is read cannot kill the process (see GuardedRange), or read
// into memory this object owns when the file cannot be mapped or guarded.
class FileBytes {
  public:
    // Throws FileError naming the file when a read fails.
    explicit FileBytes(const RegularFile& file);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view bytes() const { return bytes_; }

    // The file was cut shorter while its mapped bytes were read: the bytes past
    // its new end read as zeros, so they are not what the file held.
    bool changedWhileRead() const { return guard_ && guard_->vanished(); }

    // Gives the memory before `readUpTo` back to the system (the file stays in
    // the page cache), so that a parse needs about the table's memory instead
    // of the table's and the whole file's. Those bytes must not be read again.
    // Pointers outside the bytes are ignored.
    void release(const char* readUpTo);

  private:
    void readWhole(const RegularFile& file);

    void* mapped_ = nullptr;
    std::optional<GuardedRange> guard_;
    MappedRegion owned_;
    std::string_view bytes_;
    std::size_t released_ = 0;
};

} // namespace tallyfold
