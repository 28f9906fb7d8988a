#include "Engines/CSV/TextDecoding.h"

#include "Engines/CSV/DirtyCSVError.h"
#include "Models/UnicodeText.h"

#include <array>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallyfold {
namespace {

bool inRange(const unsigned char* bytes, std::size_t i, std::size_t size, unsigned char low,
             unsigned char high) {
    return i < size && bytes[i] >= low && bytes[i] <= high;
}

// The first byte at or after `from` that is not ASCII, or the size. Text is
// mostly ASCII, with the odd accent or dash on every line: sixteen bytes are
// checked at a time.
std::size_t skipAscii(std::string_view text, std::size_t from) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= text.size(); i += 16) {
        const int mask =
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i)));
        if (mask != 0) {
            return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
    }
#endif
    return unicode::skipAscii(text, i);
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = skipAscii(text, 0); i < size; i = skipAscii(text, i)) {
        const unsigned char lead = bytes[i];
        std::size_t trailCount;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trailCount = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trailCount = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trailCount = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (!inRange(bytes, i + 1, size, low, high)) {
            return false;
        }
        for (std::size_t k = 2; k <= trailCount; ++k) {
            if (!inRange(bytes, i + k, size, 0x80, 0xBF)) {
                return false;
            }
        }
        i += trailCount + 1;
    }
    return true;
}

std::size_t utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes the UTF-8 form of `c` to `out`; returns its length (at most four).
std::size_t encodeUtf8(char32_t c, char* out) {
    const std::size_t length = utf8Length(c);
    if (length == 1) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    char32_t rest = c;
    for (std::size_t i = length - 1; i > 0; --i) {
        out[i] = static_cast<char>(0x80 | (rest & 0x3F));
        rest >>= 6;
    }
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out[0] = static_cast<char>(leads[length] | rest);
    return length;
}

void appendUtf8(MappedArray<char>& out, char32_t c) {
    char bytes[4];
    out.append(bytes, encodeUtf8(c, bytes));
}

// Strict: an odd byte count or an unpaired surrogate fails.
std::optional<MappedArray<char>> decodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unitAt = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    // Mostly ASCII: one byte of text for every two read; more is added as needed.
    MappedArray<char> out(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        if (c >= 0xDC00 && c <= 0xDFFF) {
            return std::nullopt;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 4 > bytes.size()) {
                return std::nullopt;
            }
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) {
                return std::nullopt;
            }
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

// Code points of the bytes 0x80 to 0xFF; 0 marks a byte the encoding leaves undefined.
using UpperHalf = std::array<char32_t, 128>;

constexpr UpperHalf windows1252UpperHalf() {
    constexpr std::array<char32_t, 32> c1{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    UpperHalf table{};
    for (std::size_t i = 0; i < 128; ++i) {
        table[i] = i < 32 ? c1[i] : static_cast<char32_t>(0x80 + i);
    }
    return table;
}

constexpr UpperHalf latin1UpperHalf() {
    UpperHalf table{};
    for (std::size_t i = 0; i < 128; ++i) {
        table[i] = static_cast<char32_t>(0x80 + i);
    }
    return table;
}

// Writes the UTF-8 form of `c` ending just before `end`; returns where it starts.
char* writeUtf8Before(char* end, char32_t c) {
    char bytes[4];
    const std::size_t length = encodeUtf8(c, bytes);
    std::memcpy(end - length, bytes, length);
    return end - length;
}

// The last byte before `end` that is not ASCII; there must be one at or after `begin`.
const unsigned char* lastNonAscii(const unsigned char* begin, const unsigned char* end) {
#if defined(__SSE2__)
    while (end - begin >= 16) {
        const int mask = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16)));
        if (mask != 0) {
            return end - 16 + (31 - __builtin_clz(static_cast<unsigned>(mask)));
        }
        end -= 16;
    }
#else
    (void)begin;
#endif
    do {
        --end;
    } while (*end < 0x80);
    return end;
}

// One byte per character, converted where it lies: the text grows to its
// exact UTF-8 length and is rewritten from the end, where the converted bytes
// never overtake the bytes still to be read. False, with the bytes untouched,
// when a byte has no character.
bool decodeSingleByteInPlace(MappedArray<char>& text, const UpperHalf& upperHalf) {
    const std::string_view view(text.data(), text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t length = 0;
    for (std::size_t i = skipAscii(view, 0); i < size; i = skipAscii(view, i + 1)) {
        const char32_t c = upperHalf[bytes[i] - 0x80];
        if (c == 0) {
            return false;
        }
        length += utf8Length(c) - 1;
    }
    length += size;
    text.resize(length);
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* readEnd = begin + size;
    char* writeEnd = text.data() + length;
    while (writeEnd != reinterpret_cast<const char*>(readEnd)) {
        const unsigned char* last = lastNonAscii(begin, readEnd);
        // Everything after the last non-ASCII byte stays as it is, moved up.
        const auto asciiCount = static_cast<std::size_t>(readEnd - last - 1);
        writeEnd -= asciiCount;
        std::memmove(writeEnd, last + 1, asciiCount);
        writeEnd = writeUtf8Before(writeEnd, upperHalf[*last - 0x80]);
        readEnd = last;
    }
    return true;
}

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.size() >= mark.size() && bytes.substr(0, mark.size()) == mark;
}

csv::DecodedText decoded(std::string encodingName, MappedArray<char> text, std::size_t start = 0) {
    return {std::move(encodingName), std::move(text), start};
}

} // namespace

csv::DecodedText csv::decodeText(MappedArray<char> bytes) {
    const std::string_view view(bytes.data(), bytes.size());
    // A byte-order mark whose decoding fails stays in the data for the
    // decodings that follow.
    if (startsWith(view, "\xEF\xBB\xBF") && isValidUtf8(view.substr(3))) {
        return decoded("UTF-8 (BOM)", std::move(bytes), 3);
    }
    if (startsWith(view, "\xFF\xFE")) {
        if (auto text = decodeUtf16(view.substr(2), false)) {
            return decoded("UTF-16 LE", std::move(*text));
        }
    }
    if (startsWith(view, "\xFE\xFF")) {
        if (auto text = decodeUtf16(view.substr(2), true)) {
            return decoded("UTF-16 BE", std::move(*text));
        }
    }
    if (isValidUtf8(view)) {
        return decoded("UTF-8", std::move(bytes));
    }
    static constexpr UpperHalf windows1252 = windows1252UpperHalf();
    if (decodeSingleByteInPlace(bytes, windows1252)) {
        return decoded("Windows-1252", std::move(bytes));
    }
    static constexpr UpperHalf latin1 = latin1UpperHalf();
    if (decodeSingleByteInPlace(bytes, latin1)) {
        return decoded("ISO-8859-1", std::move(bytes));
    }
    throw DirtyCSVError(DirtyCSVError::Case::unreadableEncoding);
}

csv::DecodedText csv::decodeText(std::string_view bytes) {
    MappedArray<char> copy(bytes.size());
    copy.append(bytes.data(), bytes.size());
    return decodeText(std::move(copy));
}

} // namespace tallyfold
