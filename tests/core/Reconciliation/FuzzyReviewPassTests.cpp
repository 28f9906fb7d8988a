/*
 * Tests of the fuzzy review pass, which proposes pairs for review among rows the exact pass left
 * unlinked. Every case sets the exact date tolerance to 0 so that equal amounts on different days
 * reach the fuzzy pass. Each dated A row takes its best-scoring B row within the date window that
 * passes the amount gate and the minimum confidence. Candidates are then assigned by falling
 * confidence, and each row is used at most once. Expected confidences are written as sums of their
 * parts so that each number can be traced.
 */
#include "EngineRecords.h"

#include <cmath>
#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::Link;
using testing::Row;
constexpr MatchKind fuzzy = MatchKind::fuzzyCandidate;

// Exact matching stays on at a zero-day tolerance, so only same-day equal amounts are taken before
// fuzzy review runs.
MatchingRules fuzzyRules() {
    MatchingRules rules = testing::exactOnlyRules();
    rules.dateToleranceDays = 0;
    rules.enableFuzzyReview = true;
    return rules;
}

// Returns every group the engine makes, exact ones included, so a count also catches any pair the
// exact pass took.
std::vector<Link> fuzzyLinks(const std::vector<Row>& a, const std::vector<Row>& b,
                             const MatchingRules& rules) {
    return testing::links(testing::reconcile(testing::rowsA(a), testing::rowsB(b), rules));
}

TEST(FuzzyReviewPass, ProposesTheBestFreeRowForReview) {
    struct Case {
        const char* name;
        std::vector<Row> a;
        std::vector<Row> b;
        std::vector<Link> expected;
    };
    // Scores: equal cents 0.45; a 2-day drift in a 5-day window (1 - 2/6) x 0.25; undated 0.15.
    const double twoDaysApart = 0.45 + (1 - 2.0 / 6) * 0.25;
    // The 0.3 minimum keeps low-scoring pairs such as the zero B row visible. In "falling
    // confidence" the +1d pair, at 0.45 + (5/6) x 0.25, is listed before the +3d pair, so output
    // order follows assignment. The A row that loses its B row gets no second choice. Of two B
    // rows each 2 days away, the one at day 8 wins.
    const Case cases[] = {
        {"equal amounts beyond the exact window",
         {{500, 10}},
         {{500, 12}},
         {{fuzzy, {2}, {2}, twoDaysApart, {"Exact cents", "Date drift +2d"}}}},
        {"positive A never pairs with negative B", {{500, 10}}, {{-500, 12}}, {}},
        {"a zero B row pairs when the amount gate passes",
         {{300, 10}},
         {{0, 12}},
         {{fuzzy,
           {2},
           {2},
           0.4 * (1 - 0.4 * 300 / 500.0) + (1 - 2.0 / 6) * 0.25,
           {"Variance +$3.00", "Date drift +2d"}}}},
        {"undated A rows never take part", {{500, {}}}, {{510, 12}}, {}},
        {"undated B rows never take part", {{500, 10}}, {{510, {}}}, {}},
        {"outside the window", {{500, 10}}, {{500, 16}}, {}},
        {"the higher confidence wins the B row; the other A row gets nothing",
         {{500, 10}, {500, 12}},
         {{500, 13}},
         {{fuzzy, {3}, {2}, 0.45 + (1 - 1.0 / 6) * 0.25, {"Exact cents", "Date drift +1d"}}}},
        {"candidates are assigned by falling confidence",
         {{500, 10}, {700, 20}},
         {{500, 13}, {700, 21}},
         {{fuzzy, {3}, {3}, 0.45 + (1 - 1.0 / 6) * 0.25, {"Exact cents", "Date drift +1d"}},
          {fuzzy, {2}, {2}, 0.45 + (1 - 3.0 / 6) * 0.25, {"Exact cents", "Date drift +3d"}}}},
        {"of equal scores the first examined wins",
         {{500, 10}},
         {{500, 8}, {500, 12}},
         {{fuzzy, {2}, {2}, twoDaysApart, {"Exact cents", "Date drift -2d"}}}},
        {"amount gate: beyond tolerance and five percent", {{10000, 10}}, {{10600, 12}}, {}},
    };
    MatchingRules rules = fuzzyRules();
    rules.minFuzzyConfidence = 0.3;
    for (const Case& c : cases) {
        testing::expectLinks(c.name, c.a, c.b, rules, c.expected);
    }
}

// A threshold equal to the score keeps the link, while the next double above it drops it. A
// threshold of 1.0 drops even a pair agreeing on everything, because scores are capped at 0.99.
TEST(FuzzyReviewPass, MinimumConfidenceIsInclusive) {
    MatchingRules rules = fuzzyRules();
    const double score = 0.45 + (1 - 2.0 / 6) * 0.25;
    rules.minFuzzyConfidence = score;
    EXPECT_EQ(fuzzyLinks({{500, 10}}, {{500, 12}}, rules).size(), 1u);
    rules.minFuzzyConfidence = std::nextafter(score, 1.0);
    EXPECT_TRUE(fuzzyLinks({{500, 10}}, {{500, 12}}, rules).empty());
    rules.minFuzzyConfidence = 1.0;
    EXPECT_TRUE(fuzzyLinks({{500, 10, 0, "r", "same"}}, {{500, 12, 0, "r", "same"}}, rules).empty());
}

// Traced: 10000 against 9500 differs by 500, which is exactly 5% of the larger amount, and passes,
// while 9499 fails. 100 against 104 gives 4/104, about 3.8%, and passes, while 106 gives 6/106,
// about 5.7%, and fails. -300 against -310 exceeds the 5-cent tolerance but gives 10/310, about
// 3.2%, and passes.
TEST(FuzzyReviewPass, AmountGateUsesToleranceOrFivePercent) {
    MatchingRules rules = fuzzyRules();
    rules.minFuzzyConfidence = 0;
    struct Case {
        int64_t a;
        int64_t b;
        int64_t tolerance;
        bool passes;
    };
    const Case cases[] = {
        {10000, 9500, 0, true},                         // exactly five percent of the larger amount
        {10000, 9499, 0, false}, {100, 600, 500, true}, // within the tolerance
        {100, 601, 500, false},  {100, 104, -1, true},  // a negative tolerance leaves the relative gate
        {100, 106, -1, false},   {-300, -310, 5, true},
    };
    for (const Case& c : cases) {
        rules.fuzzyAmountToleranceCents = c.tolerance;
        EXPECT_EQ(fuzzyLinks({{c.a, 10}}, {{c.b, 10}}, rules).size(), c.passes ? 1u : 0u)
            << c.a << " " << c.b;
    }
}

// The 40 rows of -1 cents have the opposite sign and never pair, yet they still count as examined.
// They lie at day 5, the earliest day of the window around day 10, so the row at day 11 is the
// 41st and is never reached.
TEST(FuzzyReviewPass, ExaminesAtMostFortyRowsFromTheEarliestDay) {
    MatchingRules rules = fuzzyRules();
    // 40 unrelated rows at the start of the window hide the equal row on the A row's own day.
    std::vector<Row> bank(40, Row{-1, 5});
    bank.push_back({500, 11});
    EXPECT_TRUE(fuzzyLinks({{500, 10}}, bank, rules).empty());
    bank.erase(bank.begin());
    EXPECT_EQ(fuzzyLinks({{500, 10}}, bank, rules).size(), 1u);
}

// A zero minimum confidence leaves the window and the amount gate as the only filters.
TEST(FuzzyReviewPass, AnyWindowIsSafe) {
    MatchingRules rules = fuzzyRules();
    rules.minFuzzyConfidence = 0;
    struct Case {
        int64_t window;
        std::size_t links;
    };
    // Windows -1 and min link nothing, not even the one-day pair. A window of 1 links only that
    // pair, and 1e9 also links the pair 3 days apart. Max still links two, so the min and max days
    // never pair through an overflowing difference.
    const Case cases[] = {
        {-1, 0},
        {std::numeric_limits<int64_t>::min(), 0},
        {1, 1},
        {1'000'000'000, 2},
        {std::numeric_limits<int64_t>::max(), 2},
    };
    constexpr int64_t firstDay = std::numeric_limits<int64_t>::min();
    constexpr int64_t lastDay = std::numeric_limits<int64_t>::max();
    for (const Case& c : cases) {
        rules.fuzzyDateWindowDays = c.window;
        const auto found = fuzzyLinks({{500, 10}, {700, 999'999'997}, {900, firstDay}},
                                      {{500, 11}, {700, 1'000'000'000}, {900, lastDay}}, rules);
        EXPECT_EQ(found.size(), c.links) << c.window;
    }
}

} // namespace
} // namespace tallyfold
