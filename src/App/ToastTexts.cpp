#include "App/ToastTexts.h"

#include <QLocale>
#include <array>
#include <charconv>
#include <cmath>

namespace tallyfold::ToastTexts {
namespace {

// Correctly rounded like glibc's printf: the exact binary value decides, ties
// go to even.
std::string wholeNumber(double value) {
    std::array<char, 512> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 0);
    return std::string(buffer.data(), written.ptr);
}

} // namespace

std::string loaded(const ParsedCSVTable& table) {
    const QString count = QLocale().toString(static_cast<qlonglong>(table.rowCount()));
    return "Loaded " + count.toStdString() + " rows from " + table.fileName + " (" + table.encodingName + ")";
}

std::string reconciled(const ReconciliationResult& result) {
    // The matched rows times 100 over the total, so that an exact half such as
    // 12.5 is not blurred by first dividing.
    const double matched =
        static_cast<double>(result.matchedRowCountA()) + static_cast<double>(result.matchedRowCountB());
    const double percent = std::round(matched * 100.0 / static_cast<double>(result.totalRowCount()));
    return "Reconciled in " + wholeNumber(result.durationMs) + " ms \u00B7 " + wholeNumber(percent) +
           "% matched";
}

} // namespace tallyfold::ToastTexts
