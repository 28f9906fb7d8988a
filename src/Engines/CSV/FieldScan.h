#pragma once

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Finding where an unquoted field ends, the tokeniser's innermost loop.
namespace tallyfold::rfc4180 {

// The first delimiter, CR or LF at or after `p`, or `end`: one byte at a time.
// The reference the vector scan must agree with, and the scan on other CPUs.
inline const char* findFieldEndPortable(const char* p, const char* end, char delimiter) {
    while (p < end && *p != delimiter && *p != '\r' && *p != '\n') {
        ++p;
    }
    return p;
}

#if defined(__SSE2__)
// The same, sixteen bytes at a time (SSE2 is part of every x86-64 CPU); the
// tail shorter than a block goes byte by byte.
inline const char* findFieldEndSSE2(const char* p, const char* end, char delimiter) {
    const __m128i delimiters = _mm_set1_epi8(delimiter);
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i ends = _mm_or_si128(
            _mm_cmpeq_epi8(block, delimiters),
            _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturns), _mm_cmpeq_epi8(block, lineFeeds)));
        const int mask = _mm_movemask_epi8(ends);
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p += 16;
    }
    return findFieldEndPortable(p, end, delimiter);
}
#endif

inline const char* findFieldEnd(const char* p, const char* end, char delimiter) {
#if defined(__SSE2__)
    return findFieldEndSSE2(p, end, delimiter);
#else
    return findFieldEndPortable(p, end, delimiter);
#endif
}

} // namespace tallyfold::rfc4180
