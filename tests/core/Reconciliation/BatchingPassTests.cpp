/*
 * Tests the batching passes of reconciliation: several source-A rows summed to one source-B row
 * ("n-to-1 batch"), and one A row split over several B rows ("1-to-n split"). Each Case gives rows
 * as {amount, day, fee}, which check runs through exactOnlyRules with batching on, the case's
 * amount tolerance and its fee adjustment. expectLinks then compares kind, A and B row indexes,
 * confidence and reasons. Row indexes start at 2 for the first row given.
 */
#include "EngineRecords.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::Link;
using testing::Row;
constexpr MatchKind batch = MatchKind::batchedOneToN;
constexpr MatchKind exact = MatchKind::exactOneToOne;

// expected lists links in the order the result holds them, and an empty list means no link at all.
struct Case {
    const char* name;
    std::vector<Row> a;
    std::vector<Row> b;
    int64_t amountTolerance;
    bool feeAdjustment;
    std::vector<Link> expected;
};

void check(const Case& c) {
    MatchingRules rules = testing::exactOnlyRules();
    rules.enableOneToNBatching = true;
    rules.amountToleranceCents = c.amountTolerance;
    rules.includeFeeAdjustment = c.feeAdjustment;
    testing::expectLinks(c.name, c.a, c.b, rules, c.expected);
}

TEST(SeveralToOnePass, LinksChargesPaidOutTogether) {
    // In the first case, rows 2, 3 and 4 are 300 on day 11 and 100 and 200 on day 10, so day then
    // index gives {3, 4, 2}. Net of fees is (100-3)+(200-6)+(300-9) = 582. The tolerance label is
    // the sum minus the anchor: 600 - 605 gives -$0.05, and the confidence drops from 0.98 to
    // 0.94. Rows of the opposite sign, like the 400 beside the refunds, are left out. An undated
    // payout takes only undated charges, and an exact one-to-one match claims the 600 before any
    // batch is tried.
    const Case cases[] = {
        {"exact sum, rows sorted by day then row index",
         {{300, 11}, {100, 10}, {200, 10}},
         {{600, 11}},
         0,
         false,
         {{batch, {3, 4, 2}, {2}, 0.98, {"3-to-1 batch", "Exact sum"}}}},
        {"net of fees",
         {{100, 10, 3}, {200, 10, 6}, {300, 10, 9}},
         {{582, 10}},
         0,
         true,
         {{batch, {2, 3, 4}, {2}, 0.98, {"3-to-1 batch", "Net of fees", "Exact sum"}}}},
        {"fees without fee adjustment",
         {{100, 10, 3}, {200, 10, 6}},
         {{300, 10}},
         0,
         false,
         {{batch, {2, 3}, {2}, 0.98, {"2-to-1 batch", "Exact sum"}}}},
        {"within the amount tolerance",
         {{100, 10}, {200, 10}, {300, 10}},
         {{605, 10}},
         5,
         false,
         {{batch, {2, 3, 4}, {2}, 0.94, {"3-to-1 batch", "Tol -$0.05"}}}},
        {"negative payout of refunds",
         {{-100, 10}, {-250, 10}, {400, 10}},
         {{-350, 10}},
         0,
         false,
         {{batch, {2, 3}, {2}, 0.98, {"2-to-1 batch", "Exact sum"}}}},
        {"a zero bank row is never an anchor", {{100, 10}, {-100, 10}}, {{0, 10}}, 0, false, {}},
        {"opposite signs are never collected", {{700, 10}, {-100, 10}}, {{600, 10}}, 0, false, {}},
        {"outside the date tolerance", {{300, 10}, {300, 14}}, {{600, 10}}, 0, false, {}},
        {"undated payout takes only undated charges",
         {{300, {}}, {300, 10}, {300, {}}},
         {{600, {}}},
         0,
         false,
         {{batch, {2, 4}, {2}, 0.98, {"2-to-1 batch", "Exact sum"}}}},
        {"dated payout never takes undated charges", {{300, {}}, {300, 10}}, {{600, 10}}, 0, false, {}},
        {"exact pass goes first",
         {{300, 10}, {300, 10}, {600, 10}},
         {{600, 10}},
         0,
         false,
         {{exact, {4}, {2}, 1.0, {"Exact cents", "Same day"}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

TEST(SeveralToOnePass, HandsTheNearestLargestFortyToTheSearch) {
    // Around a payout of 170: 45 charges of 100 a day away, and on the payout's
    // own day 45 charges of 50 followed by 5 of 60. Only 60 + 60 + 50 makes the
    // sum, so it is found only when the nearest day comes first and, on that
    // day, the larger amounts do.
    std::vector<Row> charges;
    // Charges 2 to 46 are the 100s on day 11, 47 to 91 the 50s and 92 to 96 the 60s, so 60 + 60 +
    // 50 gives rows 92, 93 and the first 50, row 47.
    charges.insert(charges.end(), 45, Row{100, 11});
    charges.insert(charges.end(), 45, Row{50, 10});
    charges.insert(charges.end(), 5, Row{60, 10});
    MatchingRules rules = testing::exactOnlyRules();
    rules.enableOneToNBatching = true;
    const ReconciliationResult result =
        testing::reconcile(testing::rowsA(charges), testing::rowsB({{170, 10}}), rules);
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(testing::rowIndexes(result.matches[0].sourceARows), (std::vector<int64_t>{47, 92, 93}));
}

TEST(OneToSeveralPass, SplitsOneChargeOverSeveralBankRows) {
    // Split rows are ordered by day too: 500 on day 9 (row 3) comes before 400 on day 11 (row 2).
    // A split scores 0.96, below a batch's 0.98. In "several-to-one goes first", 300 + 600 takes
    // the 900, which leaves nothing to split 2000 with. In "batch then split", both passes link in
    // one run.
    const Case cases[] = {
        {"exact split",
         {{900, 10}},
         {{400, 11}, {500, 9}},
         0,
         false,
         {{batch, {2}, {3, 2}, 0.96, {"1-to-2 split", "Exact sum"}}}},
        {"split within the tolerance",
         {{900, 10}},
         {{400, 10}, {503, 10}},
         5,
         false,
         {{batch, {2}, {2, 3}, 0.96, {"1-to-2 split", "Tol +$0.03"}}}},
        {"split of the net amount",
         {{915, 10, 15}},
         {{400, 10}, {500, 10}},
         0,
         true,
         {{batch, {2}, {2, 3}, 0.96, {"1-to-2 split", "Exact sum"}}}},
        {"undated charge is never split", {{900, {}}}, {{400, 10}, {500, 10}}, 0, false, {}},
        {"zero charge is never split", {{0, 10}}, {{400, 10}, {-400, 10}}, 0, false, {}},
        {"several-to-one goes first",
         {{300, 10}, {600, 10}, {2000, 10}},
         {{900, 10}, {1100, 10}},
         0,
         false,
         {{batch, {2, 3}, {2}, 0.98, {"2-to-1 batch", "Exact sum"}}}},
        {"batch then split",
         {{100, 10}, {200, 10}, {900, 20}},
         {{300, 10}, {450, 20}, {450, 21}},
         0,
         false,
         {{batch, {2, 3}, {2}, 0.98, {"2-to-1 batch", "Exact sum"}},
          {batch, {4}, {3, 4}, 0.96, {"1-to-2 split", "Exact sum"}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

TEST(OneToSeveralPass, HandsTheFirstFortyToTheSearch) {
    // 40 bank rows of 10 on the day before the charge come first; the two rows
    // that would make the exact sum lie on the charge's own day and are never seen.
    std::vector<Row> bank;
    for (int i = 0; i < 40; ++i) {
        bank.push_back({10, 9});
    }
    bank.push_back({501, 10});
    bank.push_back({499, 10});
    MatchingRules rules = testing::exactOnlyRules();
    rules.enableOneToNBatching = true;
    // Ten rows of 10 sum to at most 100, so only the unseen 501 + 499 could make 1000.
    rules.maxBatchSize = 10;
    const ReconciliationResult result =
        testing::reconcile(testing::rowsA({{1000, 10}}), testing::rowsB(bank), rules);
    EXPECT_TRUE(result.matches.empty());
}

TEST(BatchingPasses, ClampBatchSizeAndTimeout) {
    MatchingRules rules = testing::exactOnlyRules();
    rules.enableOneToNBatching = true;
    // Eleven charges of 100 cannot reach 1100 under the working limit of 10, but ten reach 1000.
    rules.maxBatchSize = 50; // works as 10
    rules.batchTimeoutMs = -5;
    std::vector<Row> charges(11, Row{100, 10});
    const auto a = testing::rowsA(charges);
    EXPECT_TRUE(testing::reconcile(a, testing::rowsB({{1100, 10}}), rules).matches.empty());
    const ReconciliationResult ten = testing::reconcile(a, testing::rowsB({{1000, 10}}), rules);
    ASSERT_EQ(ten.matches.size(), 1u);
    EXPECT_EQ(ten.matches[0].sourceARows.size(), 10u);
    // Two charges of 100 still make 200, so a size of 1 works as 2; the negative timeout stops
    // none of these searches.
    rules.maxBatchSize = 1; // works as 2
    EXPECT_EQ(testing::reconcile(a, testing::rowsB({{200, 10}}), rules).matches.size(), 1u);
}

} // namespace
} // namespace tallyfold
