/*
 * Runs the demo datasets through the full path: parsing, column auto-mapping for each preset,
 * record extraction and reconciliation with default rules. The expected links, unmatched rows and
 * totals below are all pinned to that data.
 */
#include "EngineRecords.h"
#include "Engines/CSV/DemoDatasetProvider.h"
#include "Engines/CSV/DirtyCSVParser.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::Link;
constexpr MatchKind exact = MatchKind::exactOneToOne;
constexpr MatchKind batch = MatchKind::batchedOneToN;
constexpr MatchKind fuzzy = MatchKind::fuzzyCandidate;

// Columns are auto-mapped from the parsed headers and rows using the preset, and the records are
// extracted for the given side.
std::vector<TransactionRecord> demoRecords(std::string_view text, std::string_view name, SourcePreset preset,
                                           SourceSide side) {
    const DirtyCSVParser& parser = DirtyCSVParser::shared();
    const ParsedCSVTable table = parser.parse(text, std::string(name), std::nullopt);
    return parser.extractTransactions(table, side,
                                      DirtyCSVParser::autoMapColumns(table.headers, table.rows, preset));
}

TEST(DemoReconciliation, GivesTheSevenGroupsInOrder) {
    const auto a = demoRecords(DemoDatasetProvider::stripeCSV, DemoDatasetProvider::stripeFileName,
                               SourcePreset::stripePayouts, SourceSide::sourceA);
    const auto b = demoRecords(DemoDatasetProvider::mercuryCSV, DemoDatasetProvider::mercuryFileName,
                               SourcePreset::mercuryBank, SourceSide::sourceB);
    const ReconciliationResult result = ReconciliationEngine::shared().reconcile(a, b, MatchingRules{});

    const std::vector<std::string> exactReasons{"Net after fees", "Date +1d", "Ref match"};
    const std::vector<std::string> batchReasons{"Net of fees", "Exact sum"};
    // Three exact one-to-one links at full confidence come first, then the two net-of-fees batches
    // at 0.98.
    const std::vector<Link> expected{
        {exact, {2}, {6}, 1.0, exactReasons},
        {exact, {3}, {7}, 1.0, exactReasons},
        {exact, {7}, {9}, 1.0, exactReasons},
        {batch, {4, 5, 6}, {8}, 0.98, {"3-to-1 batch", "Net of fees", "Exact sum"}},
        {batch, {8, 9, 10, 11}, {10}, 0.98, {"4-to-1 batch", "Net of fees", "Exact sum"}},
    };
    const std::vector<Link> links = testing::links(result);
    ASSERT_EQ(links.size(), 7u);
    EXPECT_EQ(std::vector<Link>(links.begin(), links.begin() + 5), expected);
    // The review candidates, by falling score: amount, date and description parts.
    const Link globex{fuzzy,
                      {12},
                      {11},
                      0.4 * (1 - 0.4 * 42 / 500) + (1 - 2.0 / 6) * 0.25 + 0.3 * 0.9 * 0.61215092,
                      {"Variance +$0.42", "Date drift +2d", "Desc 55%"}};
    // Exact cents gives a flat 0.45, above what any variance can give, and the 4-day drift leaves
    // a third of 0.25.
    const Link redwood{fuzzy,
                       {13},
                       {12},
                       0.45 + (1 - 4.0 / 6) * 0.25 + 0.3 * 0.9 * 0.55301380,
                       {"Exact cents", "Date drift +4d", "Desc 50%"}};
    for (const auto& [actual, wanted] : {std::pair{links[5], globex}, std::pair{links[6], redwood}}) {
        EXPECT_EQ(actual.kind, wanted.kind);
        EXPECT_EQ(actual.a, wanted.a);
        EXPECT_EQ(actual.b, wanted.b);
        // Compared with a tolerance because the scores are sums of floating-point terms.
        EXPECT_NEAR(actual.confidence, wanted.confidence, 1e-8);
        EXPECT_EQ(actual.reasons, wanted.reasons);
    }
    for (std::size_t i = 5; i < 7; ++i) {
        EXPECT_EQ(result.matches[i].status, MatchStatus::pendingReview);
    }

    EXPECT_EQ(testing::rowIndexes(result.unmatchedA), (std::vector<int64_t>{14}));
    EXPECT_EQ(testing::rowIndexes(result.unmatchedB), (std::vector<int64_t>{13, 14}));
    // Matched A rows are 3 + 3 + 4 + 1 + 1 = 12 and B rows 3 + 1 + 1 + 1 + 1 = 7. With 1 and 2
    // unmatched, that is 13 + 9 = 22 rows, a 19/22 rate, and 722326 - 598995 = 123331 variance.
    EXPECT_EQ(result.matchedRowCountA(), 12);
    EXPECT_EQ(result.matchedRowCountB(), 7);
    EXPECT_EQ(result.totalRowCount(), 22);
    EXPECT_DOUBLE_EQ(result.matchRate(), 19.0 / 22);
    EXPECT_EQ(result.totalSourceANetCents(), 722326);
    EXPECT_EQ(result.totalSourceBCents(), 598995);
    EXPECT_EQ(result.netVarianceCents(), 123331);
    EXPECT_EQ(result.subsetSumTimeouts, 0);
}

} // namespace
} // namespace tallyfold
