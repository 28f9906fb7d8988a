#include "Engines/CSV/TransactionExtraction.h"

#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/Cancellation.h"
#include "Models/SaturatingMath.h"
#include "Models/UnicodeText.h"
#include "Platform/HugePages.h"

#include <algorithm>

namespace tallyfold {
namespace {

constexpr std::size_t kCancellationInterval = 4096;
// Rows are independent and each costs about the same, so slices are cut by
// count alone; below two slices' worth a table is extracted on the caller.
constexpr std::size_t kRowsPerSlice = 16384;

// The cell of a mapped column; none for an unmapped column or one outside the row.
std::optional<std::string_view> cellAt(const CSVRows::Row& row, std::optional<int64_t> column) {
    if (!column || *column < 0 || static_cast<uint64_t>(*column) >= row.size()) {
        return std::nullopt;
    }
    return row[static_cast<std::size_t>(*column)];
}

std::string_view trimmedCell(const CSVRows::Row& row, std::optional<int64_t> column) {
    const std::optional<std::string_view> cell = cellAt(row, column);
    return cell ? unicode::trimWhitespace(*cell) : std::string_view();
}

// Where the texts of one slice's records go. Descriptions, references and
// unreadable dates are views of the table's own cells; only what extraction
// makes (tokens, dates written anew) is copied into the slice's store.
class SliceTexts {
  public:
    explicit SliceTexts(const ParsedCSVTable& table)
        : store_(std::make_shared<RecordTextStore>(std::make_shared<const CSVRows>(table.rows))) {}

    std::shared_ptr<const RecordTextStore> store() const { return store_; }

    // The date as YYYY-MM-DD. Files list their rows by date more often than not,
    // so a day's text is kept once for the run of rows that share it.
    RecordText dateText(int64_t dayNumber, std::string_view cell) {
        if (dayNumber != lastDay_) {
            const std::string text = DirtyCSVParser::formatDayNumber(dayNumber);
            lastDay_ = dayNumber;
            lastDayText_ = cell == text ? cell : store_->copy(text);
        }
        return RecordText(lastDayText_);
    }

    RecordTokens tokens(std::string_view description) {
        joined_.clear();
        TransactionRecord::appendTokens(description, joined_);
        return RecordTokens(store_->copy(joined_));
    }

  private:
    std::shared_ptr<RecordTextStore> store_;
    std::optional<int64_t> lastDay_;
    std::string_view lastDayText_;
    std::string joined_; // reused for every row: its buffer grows once
};

// The amount of a row; none when the row gives no record.
std::optional<int64_t> amountOf(const ParsedCSVTable& table, const CSVRows::Row& row,
                                const ColumnMapping& mapping) {
    const std::optional<std::string_view> cell = cellAt(row, mapping.amountColumn);
    std::optional<int64_t> amount =
        cell ? DirtyCSVParser::parseAmountCents(*cell, table.isEuropeanDecimalHint) : std::nullopt;
    if (amount && mapping.invertAmountSign) {
        amount = subSaturating(0, *amount);
    }
    return amount;
}

// Calls `take(record)` with the record of every row from `begin` to `end` that
// has an amount, in row order.
template <class Take>
void forEachRecord(const ParsedCSVTable& table, SourceSide side, const ColumnMapping& mapping,
                   std::size_t begin, std::size_t end, const std::stop_token& stop, Take take) {
    if (!mapping.amountColumn) {
        return;
    }
    SliceTexts texts(table);
    for (std::size_t i = begin; i < end; ++i) {
        if (i % kCancellationInterval == 0) {
            throwIfCancelled(stop);
        }
        const CSVRows::Row row = table.rows[i];
        const std::optional<int64_t> amount = amountOf(table, row, mapping);
        if (!amount) {
            continue;
        }
        const std::optional<std::string_view> feeCell = cellAt(row, mapping.feeColumn);
        const int64_t fee =
            (feeCell ? DirtyCSVParser::parseAmountCents(*feeCell, table.isEuropeanDecimalHint) : std::nullopt)
                .value_or(0);
        const std::string_view dateCell = trimmedCell(row, mapping.dateColumn);
        const std::optional<DirtyCSVParser::ParsedDate> date =
            DirtyCSVParser::parseDate(dateCell, table.prefersDayFirstDate);
        const int64_t rowIndex = addSaturating(table.skippedPreambleRows,
                                               static_cast<int64_t>(std::min<std::size_t>(i + 2, INT64_MAX)));
        const std::string_view description = trimmedCell(row, mapping.descriptionColumn);
        take(TransactionRecord(Uuid::random(), rowIndex, side,
                               date ? std::optional<Date>(date->date) : std::nullopt,
                               date ? texts.dateText(date->dayNumber, dateCell) : RecordText(dateCell),
                               date ? std::optional<int64_t>(date->dayNumber) : std::nullopt, *amount, fee,
                               RecordText(description), RecordText(trimmedCell(row, mapping.referenceColumn)),
                               texts.tokens(description), texts.store()));
    }
}

// The number of records forEachRecord gives for the same rows.
std::size_t countRecords(const ParsedCSVTable& table, const ColumnMapping& mapping, std::size_t begin,
                         std::size_t end, const std::stop_token& stop) {
    std::size_t count = 0;
    if (!mapping.amountColumn) {
        return count;
    }
    for (std::size_t i = begin; i < end; ++i) {
        if (i % kCancellationInterval == 0) {
            throwIfCancelled(stop);
        }
        count += amountOf(table, table.rows[i], mapping) ? 1u : 0u;
    }
    return count;
}

} // namespace

std::vector<TransactionRecord> extraction::extractRows(const ParsedCSVTable& table, SourceSide side,
                                                       const ColumnMapping& mapping, std::size_t begin,
                                                       std::size_t end, const std::stop_token& stop) {
    std::vector<TransactionRecord> records;
    records.reserve(mapping.amountColumn ? end - begin : 0);
    forEachRecord(table, side, mapping, begin, end, stop,
                  [&records](TransactionRecord&& record) { records.push_back(std::move(record)); });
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
    const auto sliceBegin = [&](std::size_t s) {
        return rows * s / slices;
    };
    // The slices are counted first, so that each can then write its records
    // straight into their place in the one vector: a million records are
    // written once, and never held twice.
    std::vector<std::size_t> firstRecord(slices + 1, 0);
    pool.parallelFor(slices, [&](std::size_t s) {
        firstRecord[s + 1] = countRecords(table, mapping, sliceBegin(s), sliceBegin(s + 1), stop);
    });
    for (std::size_t s = 0; s < slices; ++s) {
        firstRecord[s + 1] += firstRecord[s];
    }
    std::vector<TransactionRecord> records;
    records.reserve(firstRecord[slices]);
    adviseHugePages(records.data(), records.capacity() * sizeof(TransactionRecord));
    records.resize(firstRecord[slices]);
    pool.parallelFor(slices, [&](std::size_t s) {
        auto next = records.begin() + static_cast<std::ptrdiff_t>(firstRecord[s]);
        forEachRecord(table, side, mapping, sliceBegin(s), sliceBegin(s + 1), stop,
                      [&next](TransactionRecord&& record) { *next++ = std::move(record); });
    });
    return records;
}

std::vector<TransactionRecord> DirtyCSVParser::extractTransactions(const ParsedCSVTable& table,
                                                                   SourceSide side,
                                                                   const ColumnMapping& mapping,
                                                                   std::stop_token stop) const {
    return extraction::extractInSlices(table, side, mapping, stop, WorkPool::shared());
}

} // namespace tallyfold
