#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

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

// Bit i set where p[i] is a delimiter, CR or LF, for the 64 bytes at `p`: one
// byte at a time. The reference for the vector mask, and the mask on other CPUs.
inline uint64_t fieldEndMaskPortable(const char* p, char delimiter) {
    uint64_t mask = 0;
    for (unsigned i = 0; i < 64; ++i) {
        if (p[i] == delimiter || p[i] == '\r' || p[i] == '\n') {
            mask |= uint64_t{1} << i;
        }
    }
    return mask;
}

#if defined(__SSE2__)
inline uint64_t fieldEndMaskSSE2(const char* p, char delimiter) {
    const __m128i delimiters = _mm_set1_epi8(delimiter);
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    uint64_t mask = 0;
    for (unsigned i = 0; i < 64; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i ends = _mm_or_si128(
            _mm_cmpeq_epi8(block, delimiters),
            _mm_or_si128(_mm_cmpeq_epi8(block, carriageReturns), _mm_cmpeq_epi8(block, lineFeeds)));
        mask |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(ends))} << i;
    }
    return mask;
}
#endif

inline uint64_t fieldEndMask(const char* p, char delimiter) {
#if defined(__SSE2__)
    return fieldEndMaskSSE2(p, delimiter);
#else
    return fieldEndMaskPortable(p, delimiter);
#endif
}

// Finds field ends in a text whose fields are short: the mask of a 64-byte
// block serves every field that ends in it, where a scan from each field's
// start would load the same bytes again for every field. Queries must come in
// increasing order; the text may change before the next query's position,
// never at or after it.
class FieldEndScanner {
  public:
    FieldEndScanner(const char* text, std::size_t size, char delimiter)
        : text_(text), size_(size), delimiter_(delimiter) {}

    // The first delimiter, CR or LF at or after `from`, or the text's size.
    std::size_t next(std::size_t from) {
        // Most fields end in the block where they start, whose mask is at hand.
        const std::size_t offset = from - blockStart_; // huge when `from` lies before the block
        if (offset < 64) {
            const uint64_t mask = mask_ >> offset;
            if (mask != 0) {
                return from + static_cast<std::size_t>(__builtin_ctzll(mask));
            }
        }
        return nextInLaterBlocks(from);
    }

    // Bit i set where the byte at `block + i` is a delimiter, CR or LF;
    // `block` a multiple of 64 below the text's size.
    uint64_t blockMask(std::size_t block) {
        if (block != blockStart_) {
            load(block);
        }
        return mask_;
    }

  private:
    std::size_t nextInLaterBlocks(std::size_t from) {
        if (from >= size_) {
            return size_;
        }
        std::size_t block = from / 64 * 64;
        uint64_t mask = blockMask(block) & (~uint64_t{0} << (from - block));
        while (mask == 0) {
            block += 64;
            if (block >= size_) {
                return size_;
            }
            mask = blockMask(block);
        }
        return block + static_cast<std::size_t>(__builtin_ctzll(mask));
    }

    void load(std::size_t block) {
        blockStart_ = block;
        if (size_ - block >= 64) {
            mask_ = fieldEndMask(text_ + block, delimiter_);
            return;
        }
        // The last, shorter block: its copy is padded with bytes that end no field.
        char tail[64];
        const std::size_t count = size_ - block;
        std::memcpy(tail, text_ + block, count);
        std::memset(tail + count, delimiter_ == 'x' ? 'y' : 'x', 64 - count);
        mask_ = fieldEndMask(tail, delimiter_);
    }

    const char* text_;
    std::size_t size_;
    char delimiter_;
    std::size_t blockStart_ = SIZE_MAX;
    uint64_t mask_ = 0;
};

} // namespace tallyfold::rfc4180
