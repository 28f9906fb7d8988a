/*
 * Defines one list-row column for each side's unmatched list: a title, a date-and-row line and a
 * trailing amount. The amount is net of fees for Source A and gross for Source B. Both column
 * arrays are built at compile time and returned as spans over static storage, so a caller may keep
 * the span.
 */
#include "Views/Sheets/UnmatchedListColumns.h"

#include "Views/Kit/MatchPresentation.h"

#include <QCoreApplication>
#include <array>

namespace tallyfold {
namespace {

// The description, or the row number where there is none.
QString title(const TransactionRecord& record, std::string_view) {
    // A record with an empty description and row index 14 shows as "Row #14". The currency
    // argument is unused here.
    return record.description.empty()
               ? QCoreApplication::translate("UnmatchedListColumns", "Row #%1").arg(record.rowIndex)
               : presentation::text(record.description);
}

// "2024-03-05 · #14"
QString dateAndRow(const TransactionRecord& record) {
    return QStringLiteral("%1 \u00B7 #%2").arg(presentation::text(record.dateString)).arg(record.rowIndex);
}

QString net(const TransactionRecord& record, std::string_view currencySymbol) {
    return presentation::money(record.netAmountCents, currencySymbol);
}

QString gross(const TransactionRecord& record, std::string_view currencySymbol) {
    return presentation::money(record.amountCents, currencySymbol);
}

// Only the trailing amount differs between the sides; the look, title and secondary line are
// shared.
constexpr RowColumn<TransactionRecord> listRow(RowColumn<TransactionRecord>::Text amount) {
    return {.look = CellLook::listRow,
            .showsAmount = true,
            .text = title,
            .secondaryText = dateAndRow,
            .trailingText = amount};
}

constexpr std::array sourceAColumns{listRow(net)};
constexpr std::array sourceBColumns{listRow(gross)};

} // namespace

std::span<const RowColumn<TransactionRecord>> unmatchedListColumns(SourceSide side) {
    return side == SourceSide::sourceA ? std::span(sourceAColumns) : std::span(sourceBColumns);
}

} // namespace tallyfold
