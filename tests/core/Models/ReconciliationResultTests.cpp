/*
 * Checks the counts and totals ReconciliationResult derives from its groups, unmatched rows and
 * source row counts.
 */
#include "Models/ReconciliationResult.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::record;

// Every A row is 1000 gross with a 30 fee, so its net is 970, and every B row is 970.
MatchGroup group(MatchKind kind, MatchStatus status, int aRows, int bRows) {
    std::vector<TransactionRecord> a(static_cast<std::size_t>(aRows), record(1000, 30));
    std::vector<TransactionRecord> b(static_cast<std::size_t>(bRows), record(970));
    return MatchGroup(Uuid::random(), kind, status, a, b, true, 1.0, {});
}

TEST(ReconciliationResultTest, EmptyResultHasOneRowAndNoMatches) {
    const ReconciliationResult result;
    // An empty result reports a total row count of 1, and its match rate and variance are 0.
    EXPECT_EQ(result.totalRowCount(), 1);
    EXPECT_EQ(result.matchRate(), 0.0);
    EXPECT_EQ(result.netVarianceCents(), 0);
}

TEST(ReconciliationResultTest, DerivedListsAndCountsFollowKindAndStatus) {
    ReconciliationResult result;
    result.matches = {group(MatchKind::manual, MatchStatus::approved, 1, 1),
                      group(MatchKind::exactOneToOne, MatchStatus::matched, 1, 1),
                      group(MatchKind::batchedOneToN, MatchStatus::matched, 3, 1),
                      group(MatchKind::fuzzyCandidate, MatchStatus::pendingReview, 1, 1),
                      group(MatchKind::fuzzyCandidate, MatchStatus::approved, 1, 1),
                      group(MatchKind::fuzzyCandidate, MatchStatus::rejected, 1, 1)};
    result.unmatchedA = {record(500, 20)};
    result.unmatchedB = {record(-100)};
    result.sourceARowCount = 10;
    result.sourceBRowCount = 7;

    const auto exact = result.exactMatches();
    ASSERT_EQ(exact.size(), 2u);
    // Manual groups count as exact and keep their position in matches, so the manual group comes
    // first.
    EXPECT_EQ(exact[0]->kind, MatchKind::manual);
    EXPECT_EQ(result.batchedMatches().size(), 1u);
    EXPECT_EQ(result.fuzzyMatches().size(), 3u);
    // Rejected groups do not count as matched. A has 8 grouped rows minus the rejected group's 1,
    // which is 7. B has 6 minus 1, which is 5.
    EXPECT_EQ(result.matchedRowCountA(), 7);
    EXPECT_EQ(result.matchedRowCountB(), 5);
    EXPECT_EQ(result.pendingFuzzyCount(), 1);
    EXPECT_EQ(result.totalRowCount(), 17);
    // The match rate is (7 + 5) matched rows over 10 + 7 source rows.
    EXPECT_DOUBLE_EQ(result.matchRate(), 12.0 / 17.0);
    // Eight A rows of net 970 in groups plus the unmatched 480; seven B rows of 970 and -100.
    EXPECT_EQ(result.totalSourceANetCents(), 8 * 970 + 480);
    EXPECT_EQ(result.totalSourceBCents(), 6 * 970 - 100);
    // The variance is A net minus B: (8 * 970 + 480) - (6 * 970 - 100).
    EXPECT_EQ(result.netVarianceCents(), 2 * 970 + 480 + 100);
}

} // namespace
} // namespace tallyfold
