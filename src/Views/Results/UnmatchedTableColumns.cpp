/*
 * Defines the seven columns of the unmatched tables as a constant-initialised array of RowColumn
 * entries, each wiring plain functions for text, font and colour. Every text function takes the
 * record and the currency symbol, so RowTableModel can call any of them the same way; the ones
 * that show no money ignore the symbol. Gross, Fee and Net are flagged as amounts and stand side
 * by side at the end, which lets refreshAmounts cover them with one range.
 */
#include "Views/Results/UnmatchedTableColumns.h"

#include "Views/Kit/Colours.h"
#include "Views/Kit/MatchPresentation.h"
#include "Views/Kit/TextStyle.h"

namespace tallyfold {
namespace {

using style::TextStyle;
using style::Tint;

// Empty text reads as the shared empty-cell mark, so a missing date or reference does not leave a
// blank cell.
QString orEmptyCell(std::string_view text) {
    return text.empty() ? presentation::emptyCell : presentation::text(text);
}

// The record's rowIndex with a leading '#': a rowIndex of 12 reads as "#12".
QString rowNumber(const TransactionRecord& record, std::string_view) {
    return QStringLiteral("#%1").arg(record.rowIndex);
}

QString date(const TransactionRecord& record, std::string_view) {
    return orEmptyCell(record.dateString);
}

QString description(const TransactionRecord& record, std::string_view) {
    return orEmptyCell(record.description);
}

QString reference(const TransactionRecord& record, std::string_view) {
    return orEmptyCell(record.reference);
}

QString gross(const TransactionRecord& record, std::string_view currencySymbol) {
    return presentation::money(record.amountCents, currencySymbol);
}

// No fee reads as a dash.
QString fee(const TransactionRecord& record, std::string_view currencySymbol) {
    return record.feeCents == 0 ? presentation::emptyCell
                                : presentation::money(record.feeCents, currencySymbol);
}

// Net comes from its own stored field and is not worked out from gross and fee here.
QString net(const TransactionRecord& record, std::string_view currencySymbol) {
    return presentation::money(record.netAmountCents, currencySymbol);
}

QFont caption(const TransactionRecord&) {
    return style::font(TextStyle::caption);
}

QFont monospacedCaption(const TransactionRecord&) {
    return style::monospacedFont(TextStyle::caption);
}

QFont callout(const TransactionRecord&) {
    return style::font(TextStyle::callout, QFont::Normal);
}

QFont calloutSemibold(const TransactionRecord&) {
    return style::font(TextStyle::callout, QFont::DemiBold);
}

// Row, Reference and Fee draw in the secondary colour through this.
Tint secondary(const TransactionRecord&) {
    return Tint::secondary;
}

} // namespace

// constinit makes this table constant-initialised, so the span a model keeps into it is valid from
// program start. The widths read as minimum, ideal and maximum; Description alone has a maximum of
// 0, so it takes the room the other columns leave. The entries must stay in the order of
// UnmatchedColumn.
constinit const std::array<RowColumn<TransactionRecord>, UnmatchedColumn::count> unmatchedTableColumns{{
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Row"),
     .widths = {48, 56, 68},
     .alignment = Qt::AlignLeft,
     .text = rowNumber,
     .font = caption,
     .foreground = secondary},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Date"),
     .widths = {88, 98, 112},
     .alignment = Qt::AlignLeft,
     .text = date,
     .font = callout},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Description"),
     .widths = {180, 260, 0},
     .alignment = Qt::AlignLeft,
     .hasToolTip = true,
     .text = description,
     .font = callout},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Reference"),
     .widths = {90, 120, 160},
     .alignment = Qt::AlignLeft,
     .hasToolTip = true,
     .text = reference,
     .font = monospacedCaption,
     .foreground = secondary},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Gross"),
     .widths = {90, 104, 126},
     .alignment = Qt::AlignRight,
     .showsAmount = true,
     .text = gross,
     .font = callout},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Fee"),
     .widths = {70, 82, 100},
     .alignment = Qt::AlignRight,
     .showsAmount = true,
     .text = fee,
     .font = callout,
     .foreground = secondary},
    {.title = QT_TRANSLATE_NOOP("TableColumns", "Net"),
     .widths = {90, 104, 126},
     .alignment = Qt::AlignRight,
     .showsAmount = true,
     .text = net,
     .font = calloutSemibold},
}};

} // namespace tallyfold
