#pragma once

#include "Models/EnumRawValue.h"
#include "Models/MatchKindSet.h"
#include "Models/SourceSide.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tallyfold {

struct ReconciliationResult;

// The six views of the results table; the raw value is the tab's title.
enum class ResultFilterTab { allMatches, exactOneToOne, batchedOneToN, fuzzyReview, unmatchedA, unmatchedB };

// What a tab shows: the match groups of some kinds, or one side's unmatched
// rows. Its count is the number of those groups or rows before any search.
struct ResultFilterTabInfo {
    ResultFilterTab tab;
    std::string_view title;
    MatchKindSet kinds;                      // the groups it lists; none on an unmatched tab
    std::optional<SourceSide> unmatchedSide; // the side whose unmatched rows it lists instead
};

// Every tab in the order of the filter strip: the strip, the counts and the
// search all read them from here.
inline constexpr std::array<ResultFilterTabInfo, 6> resultFilterTabs{{
    {ResultFilterTab::allMatches, "All Matches", MatchKindSet::all(), std::nullopt},
    // Manual links are one-to-one groups made by hand.
    {ResultFilterTab::exactOneToOne,
     "1:1 Exact",
     {MatchKind::exactOneToOne, MatchKind::manual},
     std::nullopt},
    {ResultFilterTab::batchedOneToN, "1:N Batched", {MatchKind::batchedOneToN}, std::nullopt},
    {ResultFilterTab::fuzzyReview, "Fuzzy Review", {MatchKind::fuzzyCandidate}, std::nullopt},
    {ResultFilterTab::unmatchedA, "Unmatched A", {}, SourceSide::sourceA},
    {ResultFilterTab::unmatchedB, "Unmatched B", {}, SourceSide::sourceB},
}};

// Each tab stands at the position of its enumerator, so a tab finds its row directly.
constexpr bool tabsFollowTheirEnumerators() {
    for (std::size_t i = 0; i < resultFilterTabs.size(); ++i) {
        if (static_cast<std::size_t>(resultFilterTabs[i].tab) != i) {
            return false;
        }
    }
    return true;
}
static_assert(tabsFollowTheirEnumerators());

constexpr const ResultFilterTabInfo& tabInfo(ResultFilterTab tab) {
    return resultFilterTabs[static_cast<std::size_t>(tab)];
}

constexpr std::array<ResultFilterTab, resultFilterTabs.size()> tabsInStripOrder() {
    std::array<ResultFilterTab, resultFilterTabs.size()> tabs{};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs[i] = resultFilterTabs[i].tab;
    }
    return tabs;
}

template <> struct EnumCases<ResultFilterTab> { static constexpr std::array all = tabsInStripOrder(); };

constexpr std::string_view rawValue(ResultFilterTab tab) {
    return tabInfo(tab).title;
}

constexpr std::string_view id(ResultFilterTab tab) {
    return rawValue(tab);
}

// Every tab's count, in the order of the tabs, from one pass over the groups.
std::array<std::size_t, resultFilterTabs.size()> countTabs(const ReconciliationResult& result);

} // namespace tallyfold
