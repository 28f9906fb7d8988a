/*
 * Checks that the MatchingRules constructor clamps each bounded field, that the defaults equal one
 * explicit rule set, and that a ColumnMapping needs an amount column.
 */
#include "Models/ColumnMapping.h"
#include "Models/MatchingRules.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

TEST(MatchingRulesTest, ConstructorClampsEveryBoundedField) {
    // Values above their ranges are cut: the date window 9 becomes 5, batch 1 becomes 2, timeout
    // 500 becomes 200, fuzzy window 0 becomes 1, and a confidence of 0.99 becomes 0.95. Negative
    // amount tolerances become 0.
    const MatchingRules rules(9, -5, true, 1, 500, true, true, 0, -1, 0.99);
    EXPECT_EQ(rules.dateToleranceDays, 5);
    EXPECT_EQ(rules.amountToleranceCents, 0);
    EXPECT_EQ(rules.maxBatchSize, 2);
    EXPECT_EQ(rules.batchTimeoutMs, 200);
    EXPECT_EQ(rules.fuzzyDateWindowDays, 1);
    EXPECT_EQ(rules.fuzzyAmountToleranceCents, 0);
    EXPECT_EQ(rules.minFuzzyConfidence, 0.95);

    // The other ends: date -1 becomes 0, batch 99 becomes 10, timeout 3 becomes 20, window 99
    // becomes 14 and confidence 0.1 becomes 0.30. The amount tolerance of 7 passes unchanged.
    const MatchingRules low(-1, 7, false, 99, 3, false, false, 99, 12, 0.1);
    EXPECT_EQ(low.dateToleranceDays, 0);
    EXPECT_EQ(low.amountToleranceCents, 7);
    EXPECT_EQ(low.maxBatchSize, 10);
    EXPECT_EQ(low.batchTimeoutMs, 20);
    EXPECT_EQ(low.fuzzyDateWindowDays, 14);
    EXPECT_EQ(low.minFuzzyConfidence, 0.30);
    EXPECT_EQ(MatchingRules::maxAllowedDateWindow, 5);
    EXPECT_EQ(MatchingRules::maxAllowedBatchSize, 10);
}

TEST(MatchingRulesTest, DefaultsAreTheWorkbenchsInitialRules) {
    EXPECT_EQ(MatchingRules(), MatchingRules(3, 0, true, 6, 200, true, true, 5, 500, 0.55));
}

TEST(ColumnMappingTest, ValidExactlyWithAnAmountColumn) {
    // A default mapping has no amount column and is invalid. Setting only that column makes it
    // valid.
    EXPECT_FALSE(ColumnMapping{}.isValid());
    EXPECT_TRUE(ColumnMapping{.amountColumn = 0}.isValid());
}

} // namespace
} // namespace tallyfold
