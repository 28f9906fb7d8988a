#pragma once

#include <cstdint>

// Digit-by-digit decimal reading shared by the value parsers. Values that would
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

} // namespace tallyfold::decimal
