/*
 * Checks the result filter tabs. Each tab has a title and either the match kinds it shows or the
 * unmatched side it lists. countTabs gives one count per tab, in the tab order.
 */
#include "Models/ReconciliationResult.h"
#include "Models/ResultFilterTab.h"
#include "RecordBuilders.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace tallyfold {
namespace {

using testing::record;

// Builds a matched 1:1 group of the given kind, so only the kind varies between groups.
MatchGroup group(MatchKind kind) {
    return MatchGroup(Uuid::random(), kind, MatchStatus::matched, {record(1000)}, {record(1000)}, true, 1.0,
                      {});
}

struct TabCase {
    ResultFilterTab tab;
    std::string_view title;
    std::vector<MatchKind> kinds;
    std::optional<SourceSide> unmatchedSide;
};

TEST(ResultFilterTabTest, EachTabHasItsTitleItsKindsOrItsUnmatchedSide) {
    // The table order must equal allCases order.
    const std::vector<TabCase> cases{
        {ResultFilterTab::allMatches,
         "All Matches",
         {MatchKind::exactOneToOne, MatchKind::batchedOneToN, MatchKind::fuzzyCandidate, MatchKind::manual},
         std::nullopt},
        {ResultFilterTab::exactOneToOne,
         "1:1 Exact",
         {MatchKind::exactOneToOne, MatchKind::manual},
         std::nullopt},
        {ResultFilterTab::batchedOneToN, "1:N Batched", {MatchKind::batchedOneToN}, std::nullopt},
        {ResultFilterTab::fuzzyReview, "Fuzzy Review", {MatchKind::fuzzyCandidate}, std::nullopt},
        {ResultFilterTab::unmatchedA, "Unmatched A", {}, SourceSide::sourceA},
        {ResultFilterTab::unmatchedB, "Unmatched B", {}, SourceSide::sourceB},
    };
    // Equal sizes mean a new tab fails here until it is added to the table.
    ASSERT_EQ(allCases<ResultFilterTab>().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TabCase& c = cases[i];
        SCOPED_TRACE(c.title);
        EXPECT_EQ(allCases<ResultFilterTab>()[i], c.tab); // the strip's order
        EXPECT_EQ(rawValue(c.tab), c.title);
        EXPECT_EQ(tabInfo(c.tab).unmatchedSide, c.unmatchedSide);
        // Every kind is checked both ways, so a tab showing an extra kind fails just as one
        // missing a kind does.
        for (const MatchKind kind : allCases<MatchKind>()) {
            EXPECT_EQ(tabInfo(c.tab).kinds.contains(kind),
                      std::find(c.kinds.begin(), c.kinds.end(), kind) != c.kinds.end())
                << rawValue(kind);
        }
    }
}

TEST(ResultFilterTabTest, CountsAreTheGroupsOfTheTabsKindsOrTheUnmatchedRows) {
    struct CountCase {
        std::vector<MatchKind> groups;
        std::size_t unmatchedA;
        std::size_t unmatchedB;
        // One count per tab, in the order of all, exact, batched, fuzzy, unmatched A and unmatched
        // B.
        std::array<std::size_t, 6> counts;
    };
    // In the second case, five groups give All 5, Exact 2 (manual plus exact), Batched 1 and Fuzzy
    // 2, and the unmatched tabs count 3 and 1 rows.
    const std::vector<CountCase> cases{
        {{}, 0, 0, {0, 0, 0, 0, 0, 0}},
        // Manual links count as one-to-one.
        {{MatchKind::manual, MatchKind::exactOneToOne, MatchKind::batchedOneToN, MatchKind::fuzzyCandidate,
          MatchKind::fuzzyCandidate},
         3,
         1,
         {5, 2, 1, 2, 3, 1}},
        {{MatchKind::batchedOneToN, MatchKind::batchedOneToN}, 0, 4, {2, 0, 2, 0, 0, 4}},
    };
    for (const CountCase& c : cases) {
        ReconciliationResult result;
        std::vector<MatchGroup> groups;
        for (const MatchKind kind : c.groups) {
            groups.push_back(group(kind));
        }
        result.matches = std::move(groups);
        result.unmatchedA = std::vector<TransactionRecord>(c.unmatchedA, record(5));
        result.unmatchedB = std::vector<TransactionRecord>(c.unmatchedB, record(7));
        EXPECT_EQ(countTabs(result), c.counts);
    }
}

} // namespace
} // namespace tallyfold
