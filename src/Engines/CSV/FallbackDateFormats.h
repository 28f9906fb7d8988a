#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallyfold {

// Reads a date written in one of the fixed English forms ("Mar 2, 2026",
// "March 2, 2026", "2 Mar 2026", "20260302"), tried in that order. The whole
// text must be consumed and the day must exist in its month; month names match
// in any letter case. Returns the day number (days since 1970-01-01, proleptic
// Gregorian), or nullopt when no form reads the text. Safe from any thread.
std::optional<int64_t> parseFallbackDayNumber(std::string_view text);

// The same reading without the screen below: every text goes through ICU's
// readers. Slow (about 100 µs a text); kept as the reference for the screen.
std::optional<int64_t> readWithFallbackForms(std::string_view text);

// False for text that no fallback form can read, decided from its bytes alone:
// plain ASCII text without a digit, or with a character the all-digit form
// cannot take (anything but digits, white space and exponents) and no English
// month name. True for everything else, all
// non-ASCII text included.
bool mayReadAsFallbackDate(std::string_view text);

} // namespace tallyfold
