#pragma once

#include <cstdint>

namespace tallyfold {

struct CivilDate {
    int64_t year = 1970;
    int64_t month = 1;
    int64_t day = 1;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Day number (days since 1970-01-01) of a proleptic Gregorian date, computed
// with 400-year eras of 146,097 days. Years far beyond any calendar in use
// saturate instead of overflowing.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day);

// The inverse of daysFromCivil.
CivilDate civilFromDays(int64_t dayNumber);

} // namespace tallyfold
