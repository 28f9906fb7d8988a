/*
 * Converts between proleptic Gregorian dates and day numbers counted from 1970-01-01, using years
 * that start in March so the leap day falls at a year's end. The 128-bit path serves inputs too
 * large for the inline daysFromCivil, and civilFromDays runs the same arithmetic backwards.
 */
#include "Models/CivilCalendar.h"

#include "Models/SaturatingMath.h"

#include <limits>

namespace tallyfold {
namespace {

// Rounds toward negative infinity, so floorDiv(-1, 146097) is -1 rather than 0, and days before an
// era's start fall in the previous era.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

int64_t daysFromCivilWide(int64_t year, int64_t month, int64_t day) {
    // Far outside any calendar in use: compute in 128 bits and saturate.
    __extension__ typedef __int128 Wide;
    const Wide y = month <= 2 ? Wide{year} - 1 : Wide{year};
    const Wide era = (y >= 0 ? y : y - 399) / 400;
    const Wide yoe = y - era * 400;
    // Day of the March-based year: month 3 gives (0 + 2) / 5 = 0 and month 4 gives (153 + 2) / 5 =
    // 31, the length of March.
    const Wide doy = (153 * (month <= 2 ? Wide{month} + 9 : Wide{month} - 3) + 2) / 5 + day - 1;
    const Wide days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    const Wide lowest = std::numeric_limits<int64_t>::min();
    const Wide highest = std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(days < lowest ? lowest : (days > highest ? highest : days));
}

CivilDate civilFromDays(int64_t dayNumber) {
    // Day number -719468 is 0000-03-01, the start of era 0.
    const int64_t z = addSaturating(dayNumber, 719468);
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Removes the leap days before dividing: doe 1460 gives (1460 - 1) / 365 = 3, so it is the
    // last day of year 3 of the era. That year runs into a leap February and has 366 days.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = addSaturating(yoe, era * 400) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

} // namespace tallyfold
