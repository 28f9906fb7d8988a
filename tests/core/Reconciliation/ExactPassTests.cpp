/*
 * Table-driven tests of the engine's exact one-to-one pass, run with batching and fuzzy review
 * off. Each Case gives rows for both sides, a date tolerance, an amount tolerance and the fee
 * setting, and check copies these onto the rules before comparing the engine's groups, reduced to
 * Link values, with the expected list. Row indexes start at 2 in input order, so {2} is the first
 * row of a side and {3} the second. The cases cover ties and greedy order, reference and fee
 * reasons, clamped tolerances, the amount-tolerance search and int64 extremes.
 */
#include "EngineRecords.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::Link;
using testing::Row;
// Every group these tests expect is of this kind, always with confidence 1.0.
constexpr MatchKind exact = MatchKind::exactOneToOne;

struct Case {
    const char* name;
    std::vector<Row> a;
    std::vector<Row> b;
    // Both tolerances are passed as given, including negative or oversized values, so the cases
    // can show how the engine clamps them.
    int64_t dateTolerance;
    int64_t amountTolerance;
    bool feeAdjustment;
    std::vector<Link> expected;
};

// Starting from exactOnlyRules keeps the other passes out. Assigning feeAdjustment replaces that
// helper's false, so each case must state it.
void check(const Case& c) {
    MatchingRules rules = testing::exactOnlyRules();
    rules.dateToleranceDays = c.dateTolerance;
    rules.amountToleranceCents = c.amountTolerance;
    rules.includeFeeAdjustment = c.feeAdjustment;
    testing::expectLinks(c.name, c.a, c.b, rules, c.expected);
}

TEST(ExactPass, LinksEqualCentsInsideTheDateTolerance) {
    // Traced expectations: an A row at day 10 takes the B row at day 9 (-1d) over the one at day
    // 12 (+2d). A reference equal ignoring case beats a nearer date and adds "Ref match", while a
    // contained reference adds nothing. A tolerance of 9 behaves as 5, since 500 at +5d links
    // while 700 at +6d stays unmatched, and -2 behaves as 0. An undated row on either side skips
    // the date check and gets no date reason.
    const Case cases[] = {
        {"equal scores: the earlier B row wins",
         {{500, 10}},
         {{500, 10}, {500, 10}},
         3,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Same day"}}}},
        {"a later A row takes the remaining row",
         {{500, 10}, {500, 10}},
         {{500, 10}, {500, 10}},
         3,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Same day"}},
          {exact, {3}, {3}, 1.0, {"Exact cents", "Same day"}}}},
        {"the higher score wins: nearer day",
         {{500, 10}},
         {{500, 12}, {500, 9}},
         3,
         0,
         false,
         {{exact, {2}, {3}, 1.0, {"Exact cents", "Date -1d"}}}},
        {"the higher score wins: reference",
         {{500, 10, 0, "ch_1"}},
         {{500, 10}, {500, 12, 0, "CH_1"}},
         3,
         0,
         false,
         {{exact, {2}, {3}, 1.0, {"Exact cents", "Date +2d", "Ref match"}}}},
        {"once the reference's row is taken, the next row of that reference takes another",
         {{500, 10, 0, "ch_1"}, {500, 10, 0, "ch_1"}},
         {{500, 11}, {500, 10, 0, "CH_1"}},
         3,
         0,
         false,
         {{exact, {2}, {3}, 1.0, {"Exact cents", "Same day", "Ref match"}},
          {exact, {3}, {2}, 1.0, {"Exact cents", "Date +1d"}}}},
        {"greedy: the first A row keeps its B row",
         {{500, 10}, {500, 10, 0, "r"}},
         {{500, 10, 0, "r"}},
         3,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Same day"}}}},
        {"a contained reference gives no reason",
         {{500, 10, 0, "8841"}},
         {{500, 10, 0, "po_8841"}},
         3,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Same day"}}}},
        {"a tie between a dated and an undated row goes to the earlier row",
         {{500, 10, 0, "", "alpha beta gamma"}},
         {{500, 15}, {500, {}, 0, "", "alpha"}},
         5,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Date +5d"}}}},
        {"the same tie with the undated row first",
         {{500, 10, 0, "", "alpha beta gamma"}},
         {{500, {}, 0, "", "alpha"}, {500, 15}},
         5,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents"}}}},
        {"undated A row links whatever the B date",
         {{500, {}}},
         {{500, 400}},
         3,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents"}}}},
        {"outside the date tolerance", {{500, 10}}, {{500, 14}}, 3, 0, false, {}},
        {"a tolerance of 9 works as 5",
         {{500, 10}, {700, 10}},
         {{500, 15}, {700, 16}},
         9,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Date +5d"}}}},
        {"a tolerance of -2 works as 0",
         {{500, 10}, {700, 10}},
         {{500, 11}, {700, 10}},
         -2,
         0,
         false,
         {{exact, {3}, {3}, 1.0, {"Exact cents", "Same day"}}}},
        {"a negative amount tolerance works as 0", {{500, 10}}, {{501, 10}}, 3, -50, false, {}},
        {"opposite signs never match", {{-500, 10}}, {{500, 10}}, 3, 0, false, {}},
    };
    // Each case fails on its own and reports its name, so one bad case does not hide the rest.
    for (const Case& c : cases) {
        check(c);
    }
}

// With fees adjusted, the A row of 500 cents with a 15-cent fee is looked up as 485 first and
// reported as "Net after fees". Only when no B row has the net amount does the gross 500 match,
// and that match is reported as "Exact cents".
TEST(ExactPass, ComparesNetAmountsWhenFeesAreAdjusted) {
    const Case cases[] = {
        {"net amount",
         {{500, 10, 15}},
         {{485, 11}, {500, 11}},
         3,
         0,
         true,
         {{exact, {2}, {2}, 1.0, {"Net after fees", "Date +1d"}}}},
        {"gross amount when no net match",
         {{500, 10, 15}},
         {{500, 11}},
         3,
         0,
         true,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Date +1d"}}}},
        {"no fee: plain exact cents",
         {{500, 10}},
         {{500, 10}},
         3,
         0,
         true,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Same day"}}}},
        {"fee adjustment off compares gross",
         {{500, 10, 15}},
         {{485, 10}, {500, 10}},
         3,
         0,
         false,
         {{exact, {2}, {3}, 1.0, {"Exact cents", "Same day"}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

// The first pair matches on net, 485 against 485, giving variance 0. The second has no B row at
// its net 780, so it falls back to gross 800; its variance is still taken from the net, 780 - 800
// = -20.
TEST(ExactPass, VarianceFollowsTheFeeSetting) {
    MatchingRules rules = testing::exactOnlyRules();
    rules.includeFeeAdjustment = true;
    const auto a = testing::rowsA({{500, 10, 15}, {800, 10, 20}});
    const auto b = testing::rowsB({{485, 10}, {800, 10}});
    const ReconciliationResult result = testing::reconcile(a, b, rules);
    ASSERT_EQ(result.matches.size(), 2u);
    EXPECT_EQ(result.matches[0].varianceCents, 0);
    EXPECT_EQ(result.matches[1].varianceCents, -20);
}

// When no equal amount exists, the pass searches within amountToleranceCents, yet the reason still
// reads "Exact cents". Of 540 and 490 the nearer 490 wins. With equal differences, 510 at day 11
// and 490 at day 9, the day-9 row wins even though it comes later in input order. Undated rows on
// either side never take part in this search.
TEST(ExactPass, SearchesWithinTheAmountTolerance) {
    const Case cases[] = {
        {"nearby amount",
         {{500, 10}},
         {{530, 11}},
         3,
         50,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Date +1d"}}}},
        {"the nearer amount wins",
         {{500, 10}},
         {{540, 10}, {490, 10}},
         3,
         50,
         false,
         {{exact, {2}, {3}, 1.0, {"Exact cents", "Same day"}}}},
        {"equal scores: the earlier day wins",
         {{500, 10}},
         {{510, 11}, {490, 9}},
         3,
         50,
         false,
         {{exact, {2}, {3}, 1.0, {"Exact cents", "Date -1d"}}}},
        {"net reason within tolerance",
         {{500, 10, 15}},
         {{480, 10}},
         3,
         50,
         true,
         {{exact, {2}, {2}, 1.0, {"Net after fees", "Same day"}}}},
        {"beyond the tolerance", {{500, 10}}, {{551, 10}}, 3, 50, false, {}},
        {"undated B rows are never tolerance candidates", {{500, 10}}, {{510, {}}}, 3, 50, false, {}},
        {"undated A rows never search by tolerance", {{500, {}}}, {{510, 10}}, 3, 50, false, {}},
        {"no tolerance: only equal cents", {{500, 10}}, {{501, 10}}, 3, 0, false, {}},
    };
    for (const Case& c : cases) {
        check(c);
    }
    // The variance is A minus B, here 500 - 530 = -30.
    MatchingRules rules = testing::exactOnlyRules();
    rules.amountToleranceCents = 50;
    const ReconciliationResult result =
        testing::reconcile(testing::rowsA({{500, 10}}), testing::rowsB({{530, 11}}), rules);
    ASSERT_EQ(result.matches.size(), 1u);
    EXPECT_EQ(result.matches[0].varianceCents, -30);
}

// rows() keeps the day number even where it stores no Date, so these day values reach the engine
// as given. The min and max days, and the min and max amounts, differ by more than int64 can hold.
// Such pairs must stay unlinked even under a tolerance of max, while values 1 day or 3 cents apart
// at the same end still link.
TEST(ExactPass, ExtremeAmountsAndDaysNeitherOverflowNorMatchWrongly) {
    constexpr int64_t max = std::numeric_limits<int64_t>::max();
    constexpr int64_t min = std::numeric_limits<int64_t>::min();
    const Case cases[] = {
        {"days at both ends", {{500, min}, {600, max}}, {{500, max}, {600, min}}, 5, 0, false, {}},
        {"days at the same end",
         {{500, max}},
         {{500, max - 1}},
         5,
         0,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Date -1d"}}}},
        {"amounts at both ends with a huge tolerance", {{min, 0}}, {{max, 0}}, 5, max, false, {}},
        {"amounts at the same end",
         {{max, 0}},
         {{max - 3, 0}},
         5,
         max,
         false,
         {{exact, {2}, {2}, 1.0, {"Exact cents", "Same day"}}}},
    };
    for (const Case& c : cases) {
        check(c);
    }
}

} // namespace
} // namespace tallyfold
