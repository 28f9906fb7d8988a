#pragma once

#include <cstdint>
#include <limits>

// Money, day numbers and tolerances are signed 64-bit values. Sums that would
// leave that range lie outside any real ledger; rather than overflow (which is
// undefined behaviour), arithmetic on them saturates at the range's ends.
namespace tallyfold {

inline int64_t addSaturating(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

inline int64_t subSaturating(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_sub_overflow(a, b, &r)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

inline int64_t mulSaturating(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return r;
}

// |v| as an unsigned number, exact also for the most negative value.
inline uint64_t magnitude(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// |v| saturated to the signed range (the most negative value maps to the maximum).
inline int64_t absSaturating(int64_t v) {
    const uint64_t m = magnitude(v);
    return m > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(m);
}

} // namespace tallyfold
