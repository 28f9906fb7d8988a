#pragma once

#include <cstddef>

namespace tallyfold {

// Keeps the reads of a file mapping from killing the process when the file is
// cut shorter while it is mapped (an export still being written, a file in a
// synced or network folder): reading a page past the file's new end raises
// SIGBUS. While a range is guarded, a handler for that signal puts zero-filled
// memory in place of the mapping from the vanished page to the range's end, so
// the read goes on, and notes it; the reader then reports the file as changed.
// A SIGBUS outside every guarded range goes to the handler that was there
// before. The handler is installed when the first range is guarded.
class GuardedRange {
  public:
    // `begin` must be page-aligned. Guards nothing when every one of the few
    // guard slots is taken (see guarded()).
    GuardedRange(void* begin, std::size_t size);
    ~GuardedRange();
    GuardedRange(const GuardedRange&) = delete;
    GuardedRange& operator=(const GuardedRange&) = delete;

    bool guarded() const { return slot_ >= 0; }
    // Part of the range has vanished since it was guarded.
    bool vanished() const;

  private:
    int slot_ = -1;
};

} // namespace tallyfold
