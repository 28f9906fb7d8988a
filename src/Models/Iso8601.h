#pragma once

#include "Models/Date.h"

#include <optional>
#include <string>
#include <string_view>

// ISO 8601 internet date-times, to the second, without the process locale.
namespace tallyfold::Iso8601 {

// "2026-03-31T18:45:00Z": UTC, fractional seconds dropped (toward the past).
std::string format(Timestamp moment);

// Reads exactly yyyy-MM-ddTHH:mm:ss followed by Z or a numeric offset such as
// +02:00. No fractional seconds, no date without time, no time without zone.
std::optional<Timestamp> parse(std::string_view text);

} // namespace tallyfold::Iso8601
