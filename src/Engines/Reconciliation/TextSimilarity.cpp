#include "Engines/Reconciliation/TextSimilarity.h"

#include "Models/UnicodeText.h"

#include <algorithm>
#include <array>
#include <span>

namespace tallyfold {
namespace {

// Only this many leading characters of each text take part, which bounds a
// comparison at 64 x 64 character tests however long the descriptions are.
constexpr std::size_t comparedLength = 64;

// Jaro-Winkler over two character sequences, each already cut to at most
// `comparedLength` characters. Characters are bytes for plain ASCII and
// grapheme clusters of the NFC form otherwise.
template <typename Character>
double jaroWinklerOf(std::span<const Character> a, std::span<const Character> b) {
    const std::size_t la = a.size();
    const std::size_t lb = b.size();
    const std::size_t longer = std::max(la, lb);
    const std::size_t window = longer / 2 >= 1 ? longer / 2 - 1 : 0;

    std::array<bool, comparedLength> matchedA{};
    std::array<bool, comparedLength> matchedB{};
    std::size_t matches = 0;
    for (std::size_t i = 0; i < la; ++i) {
        const std::size_t from = i > window ? i - window : 0;
        const std::size_t to = std::min(lb, i + window + 1);
        for (std::size_t j = from; j < to; ++j) {
            if (!matchedB[j] && a[i] == b[j]) {
                matchedA[i] = true;
                matchedB[j] = true;
                ++matches;
                break;
            }
        }
    }
    if (matches == 0) {
        return 0;
    }

    std::size_t mismatchedPairs = 0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < la; ++i) {
        if (!matchedA[i]) {
            continue;
        }
        while (!matchedB[j]) {
            ++j;
        }
        if (a[i] != b[j]) {
            ++mismatchedPairs;
        }
        ++j;
    }

    const double m = static_cast<double>(matches);
    const double t = static_cast<double>(mismatchedPairs);
    const double jaro = (m / static_cast<double>(la) + m / static_cast<double>(lb) + (m - t / 2) / m) / 3;

    const std::size_t prefixLimit = std::min<std::size_t>({4, la, lb});
    std::size_t prefix = 0;
    while (prefix < prefixLimit && a[prefix] == b[prefix]) {
        ++prefix;
    }
    return jaro + 0.1 * static_cast<double>(prefix) * (1 - jaro);
}

// A carriage return before a line feed joins it into one character, so only
// ASCII without carriage returns can be compared byte by byte.
bool bytesAreCharacters(std::string_view text) {
    return unicode::isAscii(text) && text.find('\r') == std::string_view::npos;
}

std::vector<std::string_view> leadingCharacters(std::string_view text) {
    std::vector<std::string_view> characters = unicode::graphemes(text);
    if (characters.size() > comparedLength) {
        characters.resize(comparedLength);
    }
    return characters;
}

// A character's bytes and their count in one number: distinct characters of
// up to seven bytes get distinct numbers.
constexpr std::size_t packableLength = 7;
uint64_t packedCharacter(std::string_view character) {
    uint64_t code = static_cast<uint64_t>(character.size()) << 56;
    for (std::size_t i = 0; i < character.size(); ++i) {
        code |= static_cast<uint64_t>(static_cast<unsigned char>(character[i])) << (8 * i);
    }
    return code;
}

} // namespace

double reconciliation::tokenJaccard(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return tokenSetJaccard(tokenSet(a), tokenSet(b));
}

double reconciliation::tokenJaccard(const RecordTokens& a, const RecordTokens& b) {
    return tokenSetJaccard(tokenSet(a), tokenSet(b));
}

double reconciliation::tokenSetJaccard(const std::vector<std::string_view>& setA,
                                       const std::vector<std::string_view>& setB) {
    if (setA.empty() || setB.empty()) {
        return 0;
    }
    std::size_t shared = 0;
    for (auto ia = setA.begin(), ib = setB.begin(); ia != setA.end() && ib != setB.end();) {
        if (*ia < *ib) {
            ++ia;
        } else if (*ib < *ia) {
            ++ib;
        } else {
            ++shared;
            ++ia;
            ++ib;
        }
    }
    const std::size_t unionSize = setA.size() + setB.size() - shared;
    return static_cast<double>(shared) / static_cast<double>(unionSize);
}

double reconciliation::jaroWinkler(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) {
        return 0;
    }
    if (bytesAreCharacters(a) && bytesAreCharacters(b)) {
        if (a == b) {
            return 1;
        }
        return jaroWinklerOf<char>(std::span(a.data(), std::min(a.size(), comparedLength)),
                                   std::span(b.data(), std::min(b.size(), comparedLength)));
    }
    const std::string nfcA = unicode::toNFC(a);
    const std::string nfcB = unicode::toNFC(b);
    if (nfcA == nfcB) {
        return 1;
    }
    const std::vector<std::string_view> charactersA = leadingCharacters(nfcA);
    const std::vector<std::string_view> charactersB = leadingCharacters(nfcB);
    return jaroWinklerOf<std::string_view>(charactersA, charactersB);
}

// Follows jaroWinkler step by step: an ASCII text without carriage returns is
// its own normal form and each byte is a character, so both branches there
// compare the same normal forms and the same leading characters.
reconciliation::ComparableCharacters reconciliation::ComparableCharacters::of(std::string_view text) {
    ComparableCharacters out;
    if (bytesAreCharacters(text)) {
        out.normalized = std::string(text);
        for (std::size_t i = 0; i < std::min(text.size(), comparedLength); ++i) {
            out.leading.push_back(packedCharacter(text.substr(i, 1)));
        }
        out.packed = true;
        return out;
    }
    out.normalized = unicode::toNFC(text);
    out.packed = true;
    for (const std::string_view character : leadingCharacters(out.normalized)) {
        if (character.size() > packableLength) {
            out.packed = false;
            out.leading.clear();
            break;
        }
        out.leading.push_back(packedCharacter(character));
    }
    return out;
}

double reconciliation::jaroWinkler(const ComparableCharacters& a, const ComparableCharacters& b) {
    if (a.normalized.empty() || b.normalized.empty()) {
        return 0;
    }
    if (a.normalized == b.normalized) {
        return 1;
    }
    if (a.packed && b.packed) {
        return jaroWinklerOf<uint64_t>(a.leading, b.leading);
    }
    // A character too long to pack (a long emoji sequence) is compared as text.
    const std::vector<std::string_view> charactersA = leadingCharacters(a.normalized);
    const std::vector<std::string_view> charactersB = leadingCharacters(b.normalized);
    return jaroWinklerOf<std::string_view>(charactersA, charactersB);
}

} // namespace tallyfold
