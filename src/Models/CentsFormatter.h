#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Money text. Amounts are signed 64-bit cents; the magnitude is taken as an
// unsigned number so the most negative value formats too.
namespace tallyfold::CentsFormatter {

// "-$1,234.56", "+$0.05" (with showPlusSign), "$0.00" (zero never has a sign).
std::string format(int64_t cents, std::string_view currencySymbol, bool showPlusSign = false);

// Plain decimal text for files: "-1234.56", "0.07".
std::string formatDecimal(int64_t cents);

// Appends formatDecimal(cents) to `out` without a temporary string.
void appendDecimal(std::string& out, int64_t cents);

} // namespace tallyfold::CentsFormatter
