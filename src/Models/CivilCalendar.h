#pragma once

#include <cstdint>

namespace tallyfold {

struct CivilDate {
    int64_t year = 1970;
    int64_t month = 1;
    int64_t day = 1;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

int64_t daysFromCivilWide(int64_t year, int64_t month, int64_t day);

// Day number (days since 1970-01-01) of a proleptic Gregorian date, computed
// with 400-year eras of 146,097 days. Inline: every date cell of a file comes
// through here. Values far beyond any calendar in use saturate.
inline int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    constexpr int64_t kPlainRange = 1'000'000'000; // no product below can overflow within it
    if (year < -kPlainRange || year > kPlainRange || month < -kPlainRange || month > kPlainRange ||
        day < -kPlainRange || day > kPlainRange) {
        return daysFromCivilWide(year, month, day);
    }
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month <= 2 ? month + 9 : month - 3) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil.
CivilDate civilFromDays(int64_t dayNumber);

} // namespace tallyfold
