/*
 * Checks the values a MatchGroup derives from its A and B rows: totals, fees, variance, date
 * spread, ratio badge, summary text and primary date, including saturation at int64 limits.
 */
#include "Models/MatchGroup.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::record;

// Builds a matched 1:N group at confidence 0.98. Net amounts are used for the variance unless
// useNet is false.
MatchGroup group(std::vector<TransactionRecord> a, std::vector<TransactionRecord> b, bool useNet = true) {
    return MatchGroup(Uuid::random(), MatchKind::batchedOneToN, MatchStatus::matched, std::move(a),
                      std::move(b), useNet, 0.98, {"Exact sum"});
}

TEST(MatchGroupTest, DerivesTotalsFromTheRows) {
    // Gross is 10000 + 5000 = 15000. Fees of 300 and -200 total 500, so fee magnitudes are added.
    // Net is 15000 - 500 = 14500, and against B's 14500 the variance is 0.
    const MatchGroup g = group({record(10000, 300), record(5000, -200)}, {record(14500, 99)});
    EXPECT_EQ(g.totalAGrossCents, 15000);
    EXPECT_EQ(g.totalANetCents, 14500);
    EXPECT_EQ(g.totalFeesCents, 500);
    EXPECT_EQ(g.totalBCents, 14500);
    EXPECT_EQ(g.varianceCents, 0);
    // Without net, the variance uses gross: 10000 - 9700 = 300.
    EXPECT_EQ(group({record(10000, 300)}, {record(9700)}, false).varianceCents, 300);
}

TEST(MatchGroupTest, DateSpreadCoversDatedRowsOfBothSides) {
    EXPECT_EQ(group({record(1), record(2)}, {record(3)}).dateSpreadDays, 0);
    // Undated rows are skipped, and a single dated row spreads over 0 days.
    EXPECT_EQ(group({record(1, 0, 20514), record(2)}, {record(3)}).dateSpreadDays, 0);
    // The spread is taken across both sides: day 20518 on A minus day 20514 on B gives 4.
    EXPECT_EQ(group({record(1, 0, 20518)}, {record(3, 0, 20514)}).dateSpreadDays, 4);
}

TEST(MatchGroupTest, RatioAndSummaryFollowTheShape) {
    const auto a = [](std::string d) {
        return record(1, 0, {}, std::move(d));
    };
    struct Case {
        std::vector<TransactionRecord> a, b;
        std::string ratio, summary;
    };
    // With 1:1, A's description wins and B's fills in when A's is empty. A 1:N group names A's row
    // or "Batch" with the B count. An N:1 group gives the A count and names B's row or "Payout".
    // Any other shape, including 1:0, shows both counts.
    const std::vector<Case> cases{
        {{a("Invoice 88")}, {a("Bank")}, "1:1", "Invoice 88"},
        {{a("")}, {a("Bank")}, "1:1", "Bank"},
        {{a("Invoice 88")}, {a("x"), a("y"), a("z")}, "1:3", "Invoice 88 \u2192 3 items"},
        {{a("")}, {a("x"), a("y")}, "1:2", "Batch \u2192 2 items"},
        {{a("1"), a("2"), a("3"), a("4")}, {a("STRIPE TRANSFER")}, "4:1", "4 items \u2192 STRIPE TRANSFER"},
        {{a("1"), a("2")}, {a("")}, "2:1", "2 items \u2192 Payout"},
        {{a("1"), a("2")}, {a("x"), a("y"), a("z")}, "2:3", "2 A \u2194 3 B"},
        {{a("1")}, {}, "1:0", "1 A \u2194 0 B"},
    };
    for (const Case& c : cases) {
        const MatchGroup g = group(c.a, c.b);
        EXPECT_EQ(g.ratioBadge(), c.ratio);
        EXPECT_EQ(g.summaryDescription(), c.summary);
    }
}

TEST(MatchGroupTest, PrimaryDateComesFromAThenBThenADash) {
    // The builder's date text is the day number, so A's first row gives "5". With no A rows, B's
    // first gives "6". With neither, a dash.
    EXPECT_EQ(group({record(1, 0, 5)}, {record(1, 0, 6)}).primaryDateString(), "5");
    EXPECT_EQ(group({}, {record(1, 0, 6)}).primaryDateString(), "6");
    EXPECT_EQ(group({}, {}).primaryDateString(), "\u2014");
}

TEST(MatchGroupTest, TotalsSaturateInsteadOfOverflowing) {
    const int64_t big = std::numeric_limits<int64_t>::max();
    // Two maximum amounts stay at the maximum, and two negated maximums clamp to the int64
    // minimum. The variance, max minus min, saturates at the maximum.
    const MatchGroup g = group({record(big), record(big)}, {record(-big), record(-big)});
    EXPECT_EQ(g.totalAGrossCents, big);
    EXPECT_EQ(g.totalBCents, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(g.varianceCents, big);
}

} // namespace
} // namespace tallyfold
