/*
 * Checks the civil-date conversions between year-month-day and days since 1970-01-01, including
 * saturation at the int64 limits.
 */
#include "Models/CivilCalendar.h"

#include <gtest/gtest.h>
#include <limits>

namespace tallyfold {
namespace {

TEST(CivilCalendarTest, PlainAndWideArithmeticAgreeAcrossTheirBoundary) {
    // The years run from the far past through year 0 and the epoch to the far future, so the plain
    // and wide paths are compared on both sides of any switch between them.
    for (const int64_t year : {-1'000'000'000LL, -400LL, -1LL, 0LL, 1969LL, 2026LL, 1'000'000'000LL}) {
        for (const int64_t month : {1LL, 2LL, 3LL, 12LL}) {
            EXPECT_EQ(daysFromCivil(year, month, 15), daysFromCivilWide(year, month, 15))
                << year << "-" << month;
            EXPECT_EQ(civilFromDays(daysFromCivil(year, month, 15)), (CivilDate{year, month, 15}));
        }
    }
}

TEST(CivilCalendarTest, ExtremeValuesSaturateInsteadOfOverflowing) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(daysFromCivil(kMax, 12, 31), kMax);
    EXPECT_EQ(daysFromCivil(kMin, 1, 1), kMin);
    EXPECT_EQ(daysFromCivil(2026, kMax, kMax), kMax);
    // An extreme day inside a representable result is not clamped: March 2026 begins
    // daysFromCivil(2026, 3, 1) - 1 days after the epoch, and that offset is added to kMin
    // exactly.
    EXPECT_EQ(daysFromCivil(2026, 3, kMin), kMin + (daysFromCivil(2026, 3, 1) - 1));
    // Year -5 lies before the epoch, so its offset is negative and adding kMin would go below
    // int64, so the result saturates at kMin.
    EXPECT_EQ(daysFromCivil(-5, 1, kMin), kMin);
    EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(civilFromDays(-1), (CivilDate{1969, 12, 31}));
}

} // namespace
} // namespace tallyfold
