#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Digit-by-digit decimal reading shared by the value, date and time readers. Values that would
// leave the signed 64-bit range are reported instead of wrapping.
namespace tallyfold::decimal {

inline bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// value = value × 10 + digit; false (value unspecified) when that overflows.
inline bool appendDigit(int64_t& value, unsigned char digitCharacter) {
    return !__builtin_mul_overflow(value, 10, &value) &&
           !__builtin_add_overflow(value, static_cast<int64_t>(digitCharacter - '0'), &value);
}

// The `width` ASCII digits at `start` as a number; nothing when the text is
// shorter, holds anything but digits there, `width` is 0, or the value overflows.
inline std::optional<int64_t> readDigits(std::string_view text, std::size_t start, std::size_t width) {
    if (width == 0 || start > text.size() || width > text.size() - start) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (const char c : text.substr(start, width)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!isDigit(byte) || !appendDigit(value, byte)) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace tallyfold::decimal
