#include "Models/UnicodeText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/unorm2.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace tallyfold::unicode {
namespace {

bool isAsciiWhitespace(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Decodes the code point that ends just before `end`, moving `end` to its start.
char32_t previousCodePoint(std::string_view text, std::size_t& end) {
    int32_t i = static_cast<int32_t>(end);
    UChar32 c;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // ICU's macro casts in C style inside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
    U8_PREV(bytes, 0, i, c);
#pragma GCC diagnostic pop
    end = static_cast<std::size_t>(i);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

const icu::Normalizer2& nfcNormalizer() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFCInstance(status);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when every non-ASCII code point of the text passes `check`. Exports are
// mostly ASCII with a few dashes, bullets or accented names, so the ICU paths
// below are only taken when such a character actually needs them.
template <class Check> bool everyNonAsciiCodePoint(std::string_view text, Check check) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        // Invalid UTF-8 takes the general path, which reads it as U+FFFD.
        int32_t i = static_cast<int32_t>(pos);
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
        pos = static_cast<std::size_t>(i);
        if (c < 0 || !check(c)) {
            return false;
        }
    }
    return true;
}

// A code point that forms a user-perceived character on its own and never
// joins a neighbour (grapheme cluster break property Other: no mark, joiner,
// Hangul jamo or regional indicator).
bool standsAlone(UChar32 c) {
    return u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_OTHER;
}

bool unchangedByLowerCasing(UChar32 c) {
    return !u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED);
}

// A code point that is in NFC and that no later code point can combine with.
bool normalizedStarter(UChar32 c) {
    return u_getIntPropertyValue(c, UCHAR_NFC_QUICK_CHECK) == UNORM_YES && u_getCombiningClass(c) == 0;
}

// Lower-cases the ASCII letters and leaves every other byte as it is.
std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = asciiLower(c);
    }
    return out;
}

bool equalAsciiIgnoringCase(char a, char b) {
    return asciiLower(a) == asciiLower(b);
}

// The caseless key of a text: NFC after full case folding.
std::string caselessKey(std::string_view text) {
    if (everyNonAsciiCodePoint(text, [](UChar32 c) {
            return !u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_CASEFOLDED) && normalizedStarter(c);
        })) {
        return asciiLower(text);
    }
    icu::UnicodeString folded = fromUtf8(text);
    folded.foldCase(U_FOLD_CASE_DEFAULT);
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfcNormalizer().normalize(folded, status);
    return toUtf8(U_SUCCESS(status) ? normalized : folded);
}

// ICU's character break iterator is costly to create, so each thread keeps one.
icu::BreakIterator* characterBreakIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    }();
    return iterator.get();
}

} // namespace

std::size_t skipAscii(std::string_view text, std::size_t from) {
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) {
            break;
        }
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) {
        ++i;
    }
    return i;
}

bool isAscii(std::string_view text) {
    return skipAscii(text, 0) == text.size();
}

char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    int32_t i = static_cast<int32_t>(pos);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    pos = static_cast<std::size_t>(i);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

std::string_view trimWhitespace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto c = static_cast<unsigned char>(text[begin]);
        if (c < 0x80) {
            if (!isAsciiWhitespace(c)) {
                break;
            }
            ++begin;
            continue;
        }
        std::size_t next = begin;
        if (!u_isUWhiteSpace(static_cast<UChar32>(nextCodePoint(text, next)))) {
            break;
        }
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const auto c = static_cast<unsigned char>(text[end - 1]);
        if (c < 0x80) {
            if (!isAsciiWhitespace(c)) {
                break;
            }
            --end;
            continue;
        }
        std::size_t previous = end;
        if (!u_isUWhiteSpace(static_cast<UChar32>(previousCodePoint(text, previous)))) {
            break;
        }
        end = previous;
    }
    return text.substr(begin, end - begin);
}

std::string toLower(std::string_view text) {
    if (everyNonAsciiCodePoint(text, unchangedByLowerCasing)) {
        return asciiLower(text);
    }
    icu::UnicodeString s = fromUtf8(text);
    s.toLower(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string toNFC(std::string_view text) {
    if (everyNonAsciiCodePoint(text, normalizedStarter)) {
        return std::string(text);
    }
    const icu::UnicodeString s = fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2& nfc = nfcNormalizer();
    if (nfc.isNormalized(s, status) && U_SUCCESS(status)) {
        return toUtf8(s);
    }
    status = U_ZERO_ERROR;
    const icu::UnicodeString normalized = nfc.normalize(s, status);
    return toUtf8(U_SUCCESS(status) ? normalized : s);
}

// Two ASCII texts compare in place; a non-ASCII text can fold to ASCII
// (the Kelvin sign to "k"), so it always takes the full path.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (isAscii(a) && isAscii(b)) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), equalAsciiIgnoringCase);
    }
    return caselessKey(a) == caselessKey(b);
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
    if (isAscii(haystack) && isAscii(needle)) {
        return needle.empty() || std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                             equalAsciiIgnoringCase) != haystack.end();
    }
    return caselessKey(haystack).find(caselessKey(needle)) != std::string::npos;
}

std::vector<std::string_view> graphemes(std::string_view text) {
    std::vector<std::string_view> out;
    if (everyNonAsciiCodePoint(text, standsAlone)) {
        out.reserve(text.size());
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
                pos += 2;
            } else {
                nextCodePoint(text, pos);
            }
            out.push_back(text.substr(start, pos - start));
        }
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator* iterator = characterBreakIterator();
    if (U_FAILURE(status) || iterator == nullptr) {
        utext_close(utext);
        // Without ICU's data every code point stands alone.
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t start = pos;
            nextCodePoint(text, pos);
            out.push_back(text.substr(start, pos - start));
        }
        return out;
    }
    iterator->setText(utext, status);
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE;
         start = end, end = iterator->next()) {
        out.push_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    }
    utext_close(utext);
    return out;
}

} // namespace tallyfold::unicode
