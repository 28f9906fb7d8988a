/*
 * Guesses which export format a file came from. The lowercased file name is first searched for
 * keywords. If none is found, the lowercased headers, joined with single blanks, are matched
 * against phrase rules. Both tables are tried in order and the first match wins, so an earlier
 * entry takes priority over a later one.
 */
#include "Engines/CSV/PresetDetection.h"

#include "Models/UnicodeText.h"

#include <array>
#include <utility>

namespace tallyfold {
namespace {

// A rule matches when both phrases occur anywhere in the joined headers, in either order and
// possibly inside longer words.
struct HeaderRule {
    std::string_view first;
    std::string_view second; // empty: the first phrase alone decides
    SourcePreset preset;
};

// Tried in order; the first keyword found in the file name wins.
constexpr std::array<std::pair<std::string_view, SourcePreset>, 7> fileNameKeywords{{
    {"stripe", SourcePreset::stripePayouts},
    {"shopify", SourcePreset::shopifyPayouts},
    {"paypal", SourcePreset::paypalActivity},
    {"square", SourcePreset::squareSettlements},
    {"mercury", SourcePreset::mercuryBank},
    {"chase", SourcePreset::chaseBusiness},
    {"amex", SourcePreset::amexBusiness},
}};

constexpr std::array<HeaderRule, 4> headerRules{{
    {"balance_transaction", "", SourcePreset::stripePayouts},
    {"created (utc)", "fee", SourcePreset::stripePayouts},
    {"bank description", "date (utc)", SourcePreset::mercuryBank},
    {"posting date", "details", SourcePreset::chaseBusiness},
}};

} // namespace

SourcePreset detectPreset(const std::vector<std::string>& headers, std::string_view fileName,
                          SourcePreset fallback) {
    // The keywords are lowercase, so the name is compared lowercased; "Stripe_Export.csv" matches
    // "stripe".
    const std::string name = unicode::toLower(fileName);
    for (const auto& [keyword, preset] : fileNameKeywords) {
        if (name.find(keyword) != std::string::npos) {
            return preset;
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // A blank goes between headers but not before the first, so {"Posting Date", "Details"}
        // becomes "posting date details" and matches the posting-date rule.
        joined += i == 0 ? "" : " ";
        joined += unicode::toLower(headers[i]);
    }
    for (const HeaderRule& rule : headerRules) {
        if (joined.find(rule.first) != std::string::npos &&
            (rule.second.empty() || joined.find(rule.second) != std::string::npos)) {
            return rule.preset;
        }
    }
    return fallback;
}

} // namespace tallyfold
