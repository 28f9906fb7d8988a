#pragma once

#include <string_view>

namespace tallyfold {

// Indices into the styles part's cell formats; every cell names one in its
// `s` attribute.
enum class CellFormat : int {
    general = 0,    // ordinary text and plain numbers
    header = 1,     // bold white on dark teal
    money = 2,      // $#,##0.00 with negatives in parentheses, zero as a dash
    percent = 3,    // built-in 0.00%
    totalText = 4,  // bold on pale teal, thin top and double bottom border
    totalMoney = 5, // money in the totals style
    count = 6,      // #,##0
};

// The fixed "xl/styles.xml" part that defines the seven cell formats.
std::string_view stylesPartXML();

} // namespace tallyfold
