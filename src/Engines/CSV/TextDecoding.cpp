#include "Engines/CSV/TextDecoding.h"

#include "Engines/CSV/DirtyCSVError.h"
#include "Models/UnicodeText.h"

#include <array>

namespace tallyfold {
namespace {

bool inRange(const unsigned char* bytes, std::size_t i, std::size_t size, unsigned char low,
             unsigned char high) {
    return i < size && bytes[i] >= low && bytes[i] <= high;
}

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = unicode::skipAscii(text, 0); i < size; i = unicode::skipAscii(text, i)) {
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

void appendUtf8(MappedArray<char>& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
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

// One byte per character: sized exactly first, so a large file is converted
// without regrowing the text.
std::optional<MappedArray<char>> decodeSingleByte(std::string_view text, const UpperHalf& upperHalf) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t length = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] < 0x80) {
            ++length;
            continue;
        }
        const char32_t c = upperHalf[bytes[i] - 0x80];
        if (c == 0) {
            return std::nullopt;
        }
        length += utf8Length(c);
    }
    MappedArray<char> out(length);
    for (std::size_t i = 0; i < size;) {
        const std::size_t asciiEnd = unicode::skipAscii(text, i);
        out.append(text.data() + i, asciiEnd - i);
        if (asciiEnd < size) {
            appendUtf8(out, upperHalf[bytes[asciiEnd] - 0x80]);
        }
        i = asciiEnd + 1;
    }
    return out;
}

bool startsWith(std::string_view bytes, std::string_view mark) {
    return bytes.size() >= mark.size() && bytes.substr(0, mark.size()) == mark;
}

csv::DecodedText converted(std::string encodingName, MappedArray<char> text) {
    return {std::move(encodingName), {}, std::move(text)};
}

} // namespace

csv::DecodedText csv::decodeText(std::string_view bytes) {
    // A byte-order mark whose decoding fails stays in the data for the
    // decodings that follow.
    if (startsWith(bytes, "\xEF\xBB\xBF") && isValidUtf8(bytes.substr(3))) {
        return {"UTF-8 (BOM)", bytes.substr(3), std::nullopt};
    }
    if (startsWith(bytes, "\xFF\xFE")) {
        if (auto text = decodeUtf16(bytes.substr(2), false)) {
            return converted("UTF-16 LE", std::move(*text));
        }
    }
    if (startsWith(bytes, "\xFE\xFF")) {
        if (auto text = decodeUtf16(bytes.substr(2), true)) {
            return converted("UTF-16 BE", std::move(*text));
        }
    }
    if (isValidUtf8(bytes)) {
        return {"UTF-8", bytes, std::nullopt};
    }
    static constexpr UpperHalf windows1252 = windows1252UpperHalf();
    if (auto text = decodeSingleByte(bytes, windows1252)) {
        return converted("Windows-1252", std::move(*text));
    }
    static constexpr UpperHalf latin1 = latin1UpperHalf();
    if (auto text = decodeSingleByte(bytes, latin1)) {
        return converted("ISO-8859-1", std::move(*text));
    }
    throw DirtyCSVError(DirtyCSVError::Case::unreadableEncoding);
}

} // namespace tallyfold
