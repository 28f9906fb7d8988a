#include "App/ToastTexts.h"

#include <QCoreApplication>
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
    return QCoreApplication::translate("ToastTexts", "Loaded %1 rows from %2 (%3)")
        .arg(count, QString::fromStdString(table.fileName), QString::fromStdString(table.encodingName))
        .toStdString();
}

std::string reconciled(const ReconciliationResult& result) {
    // The matched rows times 100 over the total, so that an exact half such as
    // 12.5 is not blurred by first dividing.
    const double matched =
        static_cast<double>(result.matchedRowCountA()) + static_cast<double>(result.matchedRowCountB());
    const double percent = std::round(matched * 100.0 / static_cast<double>(result.totalRowCount()));
    return QCoreApplication::translate("ToastTexts", "Reconciled in %1 ms \u00B7 %2% matched")
        .arg(QString::fromStdString(wholeNumber(result.durationMs)),
             QString::fromStdString(wholeNumber(percent)))
        .toStdString();
}

} // namespace tallyfold::ToastTexts
