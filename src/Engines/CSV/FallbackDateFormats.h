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

} // namespace tallyfold
