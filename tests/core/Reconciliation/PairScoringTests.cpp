/*
 * Unit tests of the pair scoring functions. scoreExactPair adds points for amount, date, reference
 * and description, and the exact pass ranks candidates by it. scoreFuzzyPair returns a confidence
 * capped at 0.99 together with the reasons shown for review. The last test checks that the
 * stepwise pieces, fuzzyPairParts, descriptionSimilarity, fuzzyConfidence, fuzzyCeiling and
 * fuzzyReasons, reproduce scoreFuzzyPair exactly on random pairs.
 */
#include "EngineRecords.h"
#include "Engines/Reconciliation/PairScoring.h"

#include <gtest/gtest.h>
#include <random>

namespace tallyfold {
namespace {

using testing::Row;
using testing::rowsA;
using testing::rowsB;

// Builds a single record through the shared helper, so it always has row index 2 and a fresh id.
TransactionRecord recordA(const Row& row) {
    return rowsA({row}).front();
}
TransactionRecord recordB(const Row& row) {
    return rowsB({row}).front();
}

TEST(ScoreExactPair, AddsAmountDateReferenceAndDescriptionParts) {
    struct Case {
        const char* name;
        Row a;
        Row b;
        int64_t amountDiff;
        double expected;
    };
    // Read off the expectations: 50 for equal cents with nothing shared, plus 20 on the same day,
    // 17 one day apart and nothing seven days apart. A 30-cent difference gives 47. A reference
    // equal ignoring case adds 100 and one reference contained in the other adds 50. An empty
    // reference adds nothing. One shared word, "acme", adds 5.
    const Case cases[] = {
        {"undated, nothing shared", {500, {}}, {500, {}}, 0, 50},
        {"same day", {500, 10}, {500, 10}, 0, 70},
        {"one day apart", {500, 10}, {500, 11}, 0, 67},
        {"seven days apart adds nothing", {500, 10}, {500, 17}, 0, 50},
        {"one side undated", {500, 10}, {500, {}}, 0, 50},
        {"amount difference", {500, {}}, {530, {}}, 30, 47},
        {"references equal ignoring case", {500, {}, 0, "ch_ABC"}, {500, {}, 0, "CH_abc"}, 0, 150},
        {"reference contained", {500, {}, 0, "abc"}, {500, {}, 0, "po-ABC-1"}, 0, 100},
        {"reference containing", {500, {}, 0, "po-abc-1"}, {500, {}, 0, "ABC"}, 0, 100},
        {"one reference empty", {500, {}, 0, "abc"}, {500, {}, 0, ""}, 0, 50},
        {"different references", {500, {}, 0, "abc"}, {500, {}, 0, "xyz"}, 0, 50},
        {"references of one length differing in one byte",
         {500, {}, 0, "ch_abcd"},
         {500, {}, 0, "ch_abce"},
         0,
         50},
        {"longer reference not containing the shorter", {500, {}, 0, "ch_ab"}, {500, {}, 0, "ch_a-b"}, 0, 50},
        {"shorter reference at the end of the longer",
         {500, {}, 0, "INV-7"},
         {500, {}, 0, "ref inv-7"},
         0,
         100},
        {"shared words", {500, {}, 0, "", "Acme Payments"}, {500, {}, 0, "", "ACME Labs"}, 0, 55},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(reconciliation::scoreExactPair(recordA(c.a), recordB(c.b), c.amountDiff), c.expected)
            << c.name;
    }
}

// The expected 150 is 50 plus the equal-reference 100. The uppercase precomposed E-acute must
// therefore compare equal to lowercase e followed by a combining acute accent.
TEST(ScoreExactPair, ReferencesCompareCaselesslyBeyondAscii) {
    const double score = reconciliation::scoreExactPair(recordA({500, {}, 0, "STRASSE-\u00C9"}),
                                                        recordB({500, {}, 0, "strasse-e\u0301"}), 0);
    EXPECT_DOUBLE_EQ(score, 150);
}

TEST(ScoreFuzzyPair, ScoresPartsAndNamesReasons) {
    struct Case {
        const char* name;
        Row a;
        Row b;
        int64_t window;
        int64_t tolerance;
        double expected;
        std::vector<std::string> reasons;
    };
    // Traced parts: equal cents give 0.45. A difference within the tolerance gives 0.4 x (1 - 0.4
    // x diff/tolerance), so 300 of 500 gives 0.4 x 0.76. Past both gates the amount part is 0, and
    // past the tolerance but within 5% it is 0.35 x (1 - (diff/larger)/0.05). A drift of d days in
    // window w gives (1 - d/(w+1)) x 0.25, an undated side gives 0.15, and a partial reference
    // adds 0.12. A negative window still scores the same day as 0.25.
    const Case cases[] = {
        {"everything agrees, capped",
         {500, 10, 0, "R1", "Acme Corp"},
         {500, 10, 0, "r1", "acme corp"},
         5,
         500,
         0.99,
         {"Exact cents", "Same day", "Desc 100%", "Ref match"}},
        {"within tolerance, two days later",
         {1000, 10},
         {700, 12},
         5,
         500,
         0.4 * (1 - 0.4 * 0.6) + (1 - 2.0 / 6) * 0.25,
         {"Variance +$3.00", "Date drift +2d"}},
        {"beyond tolerance and five percent",
         {1000, 10},
         {1100, 9},
         5,
         50,
         (1 - 1.0 / 6) * 0.25,
         {"Variance -$1.00", "Date drift -1d"}},
        {"beyond tolerance, relative part",
         {10000, 10},
         {10100, 10},
         5,
         50,
         0.35 * (1 - (100.0 / 10100) / 0.05) + 0.25,
         {"Variance -$1.00", "Same day"}},
        {"undated side", {500, {}}, {500, 3}, 5, 500, 0.45 + 0.15, {"Exact cents"}},
        {"partial reference",
         {500, {}, 0, "8841"},
         {500, {}, 0, "po_8841"},
         5,
         500,
         0.45 + 0.15 + 0.12,
         {"Exact cents", "Partial ref"}},
        {"negative window", {500, 10}, {500, 10}, -7, 500, 0.45 + 0.25, {"Exact cents", "Same day"}},
        {"outside the window", {500, 10}, {500, 20}, 5, 500, 0.45, {"Exact cents", "Date drift +10d"}},
    };
    for (const Case& c : cases) {
        const TransactionRecord a = recordA(c.a);
        // The amount key is passed separately from the record, which lets callers score on a net
        // amount; here it is A's gross amount.
        const auto [score, reasons] =
            reconciliation::scoreFuzzyPair(a, recordB(c.b), a.amountCents, c.window, c.tolerance);
        EXPECT_NEAR(score, c.expected, 1e-12) << c.name;
        EXPECT_EQ(reasons, c.reasons) << c.name;
    }
}

// The amounts are far apart, so only 0.15 for the undated side and 0.3 for full description
// similarity remain. Case is ignored in the comparison.
TEST(ScoreFuzzyPair, DescriptionsDifferingInCaseScoreHigh) {
    const TransactionRecord a = recordA({500, {}, 0, "", "Northwind Labs"});
    const TransactionRecord b = recordB({100000, {}, 0, "", "NORTHWIND LABS"});
    const auto [score, reasons] = reconciliation::scoreFuzzyPair(a, b, 500, 5, 0);
    EXPECT_NEAR(score, 0.15 + 0.3, 1e-12);
    ASSERT_EQ(reasons.size(), 2u);
    EXPECT_EQ(reasons[1], "Desc 100%");
}

TEST(ScoreFuzzyPair, DescriptionReasonNeedsSimilarityOfAtLeastFortyFivePercent) {
    struct Case {
        std::string a;
        std::string b;
        bool named;
    };
    // Empty descriptions and ones sharing no letters get no "Desc" reason, while "Acme Corp" and
    // "ACME Corporation" do.
    const Case cases[] = {
        {"", "", false},
        {"stripe payout", "", false},
        {"Acme Corp", "ACME Corporation", true},
        {"abcdef", "uvwxyz", false},
    };
    for (const Case& c : cases) {
        const auto [score, reasons] = reconciliation::scoreFuzzyPair(
            recordA({500, {}, 0, "", c.a}), recordB({500, {}, 0, "", c.b}), 500, 5, 500);
        const bool named = std::any_of(reasons.begin(), reasons.end(),
                                       [](const std::string& r) { return r.rfind("Desc ", 0) == 0; });
        EXPECT_EQ(named, c.named) << c.a << " / " << c.b;
    }
}

// Every input sits at an int64 end, so any unguarded subtraction or ratio would show up as a score
// outside [0, 0.99].
TEST(ScoreFuzzyPair, ExtremeValuesStayFinite) {
    constexpr int64_t big = std::numeric_limits<int64_t>::max();
    constexpr int64_t small = std::numeric_limits<int64_t>::min();
    const auto [score, reasons] =
        reconciliation::scoreFuzzyPair(recordA({small, small}), recordB({big, big}), small, big, big);
    EXPECT_GE(score, 0);
    EXPECT_LE(score, 0.99);
    EXPECT_EQ(reasons.size(), 2u);
}

// The stepwise scoring of the fuzzy scan against scoreFuzzyPair on seeded
// random pairs: the same confidence to the last bit, the same reasons, and a
// ceiling never below the confidence.
TEST(ScoreFuzzyPair, StepsAgreeWithTheWholeScore) {
    // The list mixes precomposed and decomposed accents, a non-ASCII dash, a CRLF and an empty
    // string, so that description normalisation is exercised.
    const std::vector<std::string> descriptions = {
        "",
        "Acme Corp",
        "ACME Corporation",
        "Acme Works \u2014 Starter Plan",
        "Caf\u00e9 Z\u00fcrich",
        "Cafe\u0301 Zu\u0308rich",
        "STRIPE PAYOUT acme",
        "line\r\nbreak",
    };
    const std::vector<std::string> references = {"", "ch_ABC", "CH_abc", "abc", "po-abc-1", "\u00c9tude"};
    // The fixed seed makes every run draw the same 3000 pairs, so a failing index can be replayed.
    std::mt19937_64 random(13);
    const auto pick = [&random](const auto& list) {
        return list[random() % list.size()];
    };
    const auto anyRow = [&] {
        // Amounts run from -500 to 2499 cents, covering both signs and zero. About one day in five
        // is left undated, and the rest fall in 0 to 11.
        const int64_t amount = static_cast<int64_t>(random() % 3000) - 500;
        const std::optional<int64_t> day =
            random() % 5 == 0 ? std::nullopt : std::optional<int64_t>(static_cast<int64_t>(random() % 12));
        return Row{amount, day, 0, pick(references), pick(descriptions)};
    };
    for (int i = 0; i < 3000; ++i) {
        const TransactionRecord a = recordA(anyRow());
        const TransactionRecord b = recordB(anyRow());
        // The window runs from -1 to 6 and the tolerance from -100 to 599, so negative settings
        // are drawn too.
        const int64_t window = static_cast<int64_t>(random() % 8) - 1;
        const int64_t tolerance = static_cast<int64_t>(random() % 700) - 100;
        const auto [score, reasons] = reconciliation::scoreFuzzyPair(a, b, a.amountCents, window, tolerance);
        const reconciliation::FuzzyPairParts parts =
            reconciliation::fuzzyPairParts(a, b, a.amountCents, window, tolerance);
        const double similarity = reconciliation::descriptionSimilarity(
            reconciliation::FuzzyDescription::of(a), reconciliation::FuzzyDescription::of(b));
        // EXPECT_EQ rather than EXPECT_NEAR, since the stepwise confidence must match to the last
        // bit.
        EXPECT_EQ(reconciliation::fuzzyConfidence(parts, similarity), score) << i;
        EXPECT_GE(reconciliation::fuzzyCeiling(parts), score) << i;
        EXPECT_EQ(reconciliation::fuzzyReasons(a, b, a.amountCents, similarity, parts.reference), reasons)
            << i;
    }
}

} // namespace
} // namespace tallyfold
