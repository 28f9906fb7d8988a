#include "Models/UnicodeText.h"
#include "Services/TemplateStore.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace tallyfold {
namespace {

// A stem holds at most 40 user-perceived characters. Letters can carry any
// number of marks, so the stem is also bounded in bytes: with the id suffix and
// the atomic writer's temporary name it must stay within the 255-byte file-name
// limit of common file systems.
constexpr std::size_t kMaxStemCharacters = 40;
constexpr std::size_t kMaxStemBytes = 200;

bool keepsAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool keepsScalar(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// Every scalar that is not a letter, mark, number, "-" or "_" becomes one hyphen.
std::string replaceSeparators(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        if (static_cast<unsigned char>(name[pos]) < 0x80) {
            out.push_back(keepsAscii(name[pos]) ? name[pos] : '-');
            ++pos;
            continue;
        }
        const std::size_t start = pos;
        // Invalid UTF-8 decodes as U+FFFD, a symbol, and so becomes a hyphen.
        const char32_t scalar = unicode::nextCodePoint(name, pos);
        if (keepsScalar(scalar)) {
            out.append(name.substr(start, pos - start));
        } else {
            out.push_back('-');
        }
    }
    return out;
}

std::string_view trimHyphens(std::string_view text) {
    const std::size_t begin = text.find_first_not_of('-');
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of('-') + 1 - begin);
}

std::string_view firstCharacters(std::string_view text) {
    if (unicode::isAscii(text)) {
        // No carriage return survives the replacement, so every byte is one character.
        return text.substr(0, std::min(kMaxStemCharacters, kMaxStemBytes));
    }
    std::size_t length = 0;
    std::size_t count = 0;
    for (const std::string_view character : unicode::graphemes(text)) {
        if (count == kMaxStemCharacters || length + character.size() > kMaxStemBytes) {
            break;
        }
        length += character.size();
        ++count;
    }
    return text.substr(0, length);
}

} // namespace

std::string TemplateStore::sanitizedFileName(std::string_view name) {
    const std::string replaced = replaceSeparators(name);
    const std::string_view stem = firstCharacters(trimHyphens(replaced));
    // Nothing left, or a first character too large for the byte bound on its own.
    return stem.empty() ? std::string("template") : std::string(stem);
}

} // namespace tallyfold
