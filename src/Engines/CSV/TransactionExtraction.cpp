#include "Engines/CSV/TransactionExtraction.h"

#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/Cancellation.h"
#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"

#include <algorithm>
#include <iterator>

namespace tallyfold {
namespace {

constexpr std::size_t kCancellationInterval = 4096;
// Rows are independent and each costs about the same, so slices are cut by
// count alone; below two slices' worth a table is extracted on the caller.
constexpr std::size_t kRowsPerSlice = 65536;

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

std::vector<TransactionRecord> extraction::extractRows(const ParsedCSVTable& table, SourceSide side,
                                                       const ColumnMapping& mapping, std::size_t begin,
                                                       std::size_t end, const std::stop_token& stop) {
    std::vector<TransactionRecord> records;
    if (!mapping.amountColumn) {
        return records;
    }
    records.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (i % kCancellationInterval == 0) {
            throwIfCancelled(stop);
        }
        const CSVRows::Row row = table.rows[i];
        const std::optional<std::string_view> amountCell = cellAt(row, mapping.amountColumn);
        std::optional<int64_t> amount =
            amountCell ? DirtyCSVParser::parseAmountCents(*amountCell, table.isEuropeanDecimalHint)
                       : std::nullopt;
        if (!amount) {
            continue;
        }
        if (mapping.invertAmountSign) {
            amount = subSaturating(0, *amount);
        }
        const std::optional<std::string_view> feeCell = cellAt(row, mapping.feeColumn);
        const int64_t fee =
            (feeCell ? DirtyCSVParser::parseAmountCents(*feeCell, table.isEuropeanDecimalHint) : std::nullopt)
                .value_or(0);
        std::string dateText = trimmedCell(row, mapping.dateColumn);
        const std::optional<DirtyCSVParser::ParsedDate> date =
            DirtyCSVParser::parseDate(dateText, table.prefersDayFirstDate);
        if (date) {
            dateText = DirtyCSVParser::formatDayNumber(date->dayNumber);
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

std::vector<TransactionRecord> extraction::extractInSlices(const ParsedCSVTable& table, SourceSide side,
                                                           const ColumnMapping& mapping,
                                                           const std::stop_token& stop, WorkPool& pool) {
    const std::size_t rows = table.rows.size();
    const std::size_t slices = std::max<std::size_t>(rows / kRowsPerSlice, 1);
    if (slices == 1) {
        return extractRows(table, side, mapping, 0, rows, stop);
    }
    std::vector<std::vector<TransactionRecord>> parts(slices);
    pool.parallelFor(slices, [&](std::size_t s) {
        parts[s] = extractRows(table, side, mapping, rows * s / slices, rows * (s + 1) / slices, stop);
    });
    std::size_t total = 0;
    for (const std::vector<TransactionRecord>& part : parts) {
        total += part.size();
    }
    std::vector<TransactionRecord> records;
    records.reserve(total);
    // Each part is released as soon as it is moved, so the join holds little
    // more than the records themselves.
    for (std::vector<TransactionRecord>& part : parts) {
        std::move(part.begin(), part.end(), std::back_inserter(records));
        std::vector<TransactionRecord>().swap(part);
    }
    return records;
}

std::vector<TransactionRecord> DirtyCSVParser::extractTransactions(const ParsedCSVTable& table,
                                                                   SourceSide side,
                                                                   const ColumnMapping& mapping,
                                                                   std::stop_token stop) const {
    return extraction::extractInSlices(table, side, mapping, stop, WorkPool::shared());
}

} // namespace tallyfold
