#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The two readers behind DirtyCSVParser::parseAmountCents.
namespace tallyfold::csv {

// Reads amounts written the way nearly every export writes them: an optional
// minus and dollar sign, digits with optional grouping commas, and a point
// with one or two digits after it when there are commas ("-$1,155.72",
// "407.95", "12"). Straight from the bytes, with exactly the result of
// readAmountCents. Nullopt for every other text, amount or not.
std::optional<int64_t> readPlainAmountCents(std::string_view text);

// Reads any notation, character by character: signs in their several forms,
// currency symbols, blanks and letters dropped, the decimal separator chosen
// from the points and commas. The reference for readPlainAmountCents.
std::optional<int64_t> readAmountCents(std::string_view text, bool preferEuropeanDecimal);

} // namespace tallyfold::csv
