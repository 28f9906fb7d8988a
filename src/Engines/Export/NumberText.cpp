#include "Engines/Export/NumberText.h"

#include <charconv>
#include <cmath>

namespace tallyfold::export_detail {
namespace {

// Long enough for any double in fixed notation: 309 integer digits, or a
// fraction of up to 324 leading zeros plus 17 significant digits.
constexpr std::size_t kFixedBufferSize = 400;

// "inf" or "nan" in a number cell makes spreadsheet programs refuse the whole
// workbook; a value that is not finite is written as 0 instead.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

void appendInteger(std::string& out, int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendFourDecimals(std::string& out, double value) {
    char buffer[kFixedBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, finiteOrZero(value), std::chars_format::fixed, 4);
    out.append(buffer, result.ptr);
}

void appendShortestDecimal(std::string& out, double value) {
    char buffer[kFixedBufferSize];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, finiteOrZero(value), std::chars_format::fixed);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out.append(text);
    if (text.find('.') == std::string_view::npos) {
        out.append(".0");
    }
}

} // namespace tallyfold::export_detail
