#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tallyfold::fuzzing {

// Draws values from the fuzzer's bytes, front to back. Past the end every
// draw gives its smallest value, so any input, also an empty one, describes a
// complete value.
class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return position_ >= size_; }
    uint8_t byte();
    bool flag() { return (byte() & 1) != 0; }
    // A value in [low, high]; two bytes of input at most.
    int64_t inRange(int64_t low, int64_t high);

    // Text such as outside files carry at their worst: markup and CSV
    // characters, formula starts, control characters, non-characters,
    // characters beyond U+FFFF, broken UTF-8, raw input bytes, and (when
    // `allowLong`) runs long enough to pass a spreadsheet cell's limit.
    std::string hostileText(bool allowLong);

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

} // namespace tallyfold::fuzzing
