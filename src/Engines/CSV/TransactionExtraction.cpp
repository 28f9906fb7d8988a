#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/Cancellation.h"
#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"

namespace tallyfold {
namespace {

constexpr std::size_t kCancellationInterval = 4096;

// The cell of a mapped column; none for an unmapped column or one outside the row.
std::optional<std::string_view> cellAt(const CSVRows::Row& row, std::optional<int64_t> column) {
    if (!column || *column < 0 || static_cast<uint64_t>(*column) >= row.size()) {
        return std::nullopt;
    }
    return row[static_cast<std::size_t>(*column)];
}

std::string trimmedCell(const CSVRows::Row& row, std::optional<int64_t> column) {
    const std::optional<std::string_view> cell = cellAt(row, column);
    return cell ? std::string(unicode::trimWhitespace(*cell)) : std::string();
}

} // namespace

std::vector<TransactionRecord> DirtyCSVParser::extractTransactions(const ParsedCSVTable& table,
                                                                   SourceSide side,
                                                                   const ColumnMapping& mapping,
                                                                   std::stop_token stop) const {
    std::vector<TransactionRecord> records;
    if (!mapping.amountColumn) {
        return records;
    }
    records.reserve(table.rows.size());
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (i % kCancellationInterval == 0) {
            throwIfCancelled(stop);
        }
        const CSVRows::Row row = table.rows[i];
        const std::optional<std::string_view> amountCell = cellAt(row, mapping.amountColumn);
        std::optional<int64_t> amount =
            amountCell ? parseAmountCents(*amountCell, table.isEuropeanDecimalHint) : std::nullopt;
        if (!amount) {
            continue;
        }
        if (mapping.invertAmountSign) {
            amount = subSaturating(0, *amount);
        }
        const std::optional<std::string_view> feeCell = cellAt(row, mapping.feeColumn);
        const int64_t fee =
            (feeCell ? parseAmountCents(*feeCell, table.isEuropeanDecimalHint) : std::nullopt).value_or(0);
        std::string dateText = trimmedCell(row, mapping.dateColumn);
        const std::optional<ParsedDate> date = parseDate(dateText, table.prefersDayFirstDate);
        if (date) {
            dateText = formatDayNumber(date->dayNumber);
        }
        const int64_t rowIndex = addSaturating(table.skippedPreambleRows,
                                               static_cast<int64_t>(std::min<std::size_t>(i + 2, INT64_MAX)));
        records.emplace_back(
            Uuid::random(), rowIndex, side, date ? std::optional<Date>(date->date) : std::nullopt,
            std::move(dateText), date ? std::optional<int64_t>(date->dayNumber) : std::nullopt, *amount, fee,
            trimmedCell(row, mapping.descriptionColumn), trimmedCell(row, mapping.referenceColumn));
    }
    return records;
}

} // namespace tallyfold
