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

std::vector<std::string_view> viewsOf(const std::vector<std::string>& tokens) {
    return {tokens.begin(), tokens.end()};
}

// One pass over the joined bytes; a token takes at least two of them (itself
// and its NUL), which bounds the count without counting.
std::vector<std::string_view> viewsOf(const RecordTokens& tokens) {
    std::vector<std::string_view> views;
    views.reserve(tokens.joined().size() / 2);
    for (const std::string_view token : tokens) {
        views.push_back(token);
    }
    return views;
}

std::vector<std::string_view> distinctSorted(std::vector<std::string_view> tokens) {
    std::sort(tokens.begin(), tokens.end());
    tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
    return tokens;
}

template <class Tokens> double jaccardOf(const Tokens& a, const Tokens& b) {
    if (a.empty() || b.empty()) {
        return 0;
    }
    const std::vector<std::string_view> setA = distinctSorted(viewsOf(a));
    const std::vector<std::string_view> setB = distinctSorted(viewsOf(b));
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

} // namespace

double reconciliation::tokenJaccard(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return jaccardOf(a, b);
}

double reconciliation::tokenJaccard(const RecordTokens& a, const RecordTokens& b) {
    return jaccardOf(a, b);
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

} // namespace tallyfold
