#pragma once

#include "Models/RecordText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How alike two descriptions are, as the scoring compares them.
namespace tallyfold::reconciliation {

// Size of the intersection over the size of the union of the two token sets
// (repeats collapse); 0 when either list is empty.
double tokenJaccard(const std::vector<std::string>& a, const std::vector<std::string>& b);
double tokenJaccard(const RecordTokens& a, const RecordTokens& b);

// The distinct tokens of a list, sorted: the set tokenJaccard compares.
template <typename Tokens> std::vector<std::string_view> tokenSet(const Tokens& tokens) {
    std::vector<std::string_view> out(tokens.begin(), tokens.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// tokenJaccard of two lists given as their token sets.
double tokenSetJaccard(const std::vector<std::string_view>& setA, const std::vector<std::string_view>& setB);

// Jaro-Winkler similarity over user-perceived characters compared by
// canonical equivalence; only the first 64 characters of each text count.
double jaroWinkler(std::string_view a, std::string_view b);

// A text made ready to be compared with many others: its normal form and its
// leading characters, each character packed into one number when its bytes
// fit, so that a comparison reads no text and decodes nothing.
struct ComparableCharacters {
    std::string normalized;        // NFC
    std::vector<uint64_t> leading; // the first 64 characters, when every one of them packs
    bool packed = false;

    static ComparableCharacters of(std::string_view text);
};

// jaroWinkler of the two texts the arguments were made of.
double jaroWinkler(const ComparableCharacters& a, const ComparableCharacters& b);

} // namespace tallyfold::reconciliation
