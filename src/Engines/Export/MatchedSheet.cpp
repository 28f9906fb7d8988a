/*
 * Writes the matched-groups worksheet to a TextSink. It writes the worksheet start and header row
 * 1, then one row per group from row 2 onward through appendInSlices on the pool, then a total row
 * and the worksheet end. Each group row turns its row lists and reasons into temporary strings and
 * writes fourteen cells through RowWriter, in the header's column order. MoneyTotals sums the five
 * money columns on the calling thread. The string overload runs the same code into a StringSink
 * whose buffer is reserved in advance.
 */
#include "Engines/Export/LargeBuffer.h"
#include "Engines/Export/ReportText.h"
#include "Engines/Export/SheetBuilders.h"
#include "Engines/Export/SlicedText.h"
#include "Engines/Export/WorksheetMarkup.h"
#include "Models/SaturatingMath.h"

#include <array>

namespace tallyfold::export_detail {
namespace {

// Widths and headers have one entry per column, in the order appendGroupRow writes its cells.
constexpr std::array<double, 14> kWidths{13, 14, 13, 8, 16, 16, 15, 12, 15, 15, 13, 12, 26, 38};
constexpr std::array<std::string_view, 14> kHeaders{
    "Date", "Kind",         "Status",          "Ratio",    "Source A Rows", "Source B Rows", "Source A Gross",
    "Fees", "Source A Net", "Source B Amount", "Variance", "Confidence",    "Reasons",       "Description"};

// A generous guess of one group row's text, so the sheet buffer is rarely regrown.
constexpr std::size_t kBytesPerRow = 900;

struct MoneyTotals {
    int64_t gross = 0;
    int64_t fees = 0;
    int64_t net = 0;
    int64_t bank = 0;
    int64_t variance = 0;

    // Saturating additions hold each sum at the int64 ends instead of wrapping around.
    void add(const MatchGroup& group) {
        gross = addSaturating(gross, group.totalAGrossCents);
        fees = addSaturating(fees, group.totalFeesCents);
        net = addSaturating(net, group.totalANetCents);
        bank = addSaturating(bank, group.totalBCents);
        variance = addSaturating(variance, group.varianceCents);
    }
};

void appendGroupRow(std::string& out, int64_t row, const MatchGroup& group) {
    std::string rowsA;
    std::string rowsB;
    std::string reasons;
    appendRowList(rowsA, group.sourceARows, ", ");
    appendRowList(rowsB, group.sourceBRows, ", ");
    appendJoined(reasons, group.reasons, " \u00B7 ");
    RowWriter(out, row)
        .text(group.primaryDateString())
        .text(rawValue(group.kind))
        .text(rawValue(group.status))
        .text(group.ratioBadge())
        .text(rowsA)
        .text(rowsB)
        .money(group.totalAGrossCents)
        .money(group.totalFeesCents)
        .money(group.totalANetCents)
        .money(group.totalBCents)
        .money(group.varianceCents)
        .cell(CellValue::percent(group.confidence), CellFormat::percent)
        .text(reasons)
        .text(group.summaryDescription())
        .end();
}

} // namespace

void buildMatchedSheet(std::span<const MatchGroup* const> groups, TextSink& out, WorkPool& pool) {
    std::string text;
    appendWorksheetStart(text, kWidths, true);
    appendStringRow(text, 1, kHeaders, CellFormat::header);
    out.append(text);

    appendInSlices(pool, out, groups.size(), kBytesPerRow, [&](std::string& part, std::size_t i) {
        appendGroupRow(part, static_cast<int64_t>(i) + 2, *groups[i]);
    });
    MoneyTotals totals;
    for (const MatchGroup* group : groups) {
        totals.add(*group);
    }
    // With 3 groups, for example, the label is "TOTAL (3)" on row 5: the header is row 1 and the
    // groups are rows 2 to 4.
    const std::string label = "TOTAL (" + std::to_string(groups.size()) + ")";
    text.clear();
    RowWriter totalRow(text, static_cast<int64_t>(groups.size()) + 2);
    totalRow.text(label, CellFormat::totalText);
    // One label, 5 blanks, 5 sums and 3 blanks make fourteen cells. The blanks fill Kind through
    // Source B Rows, then Confidence, Reasons and Description.
    for (int blank = 0; blank < 5; ++blank) {
        totalRow.text("", CellFormat::totalText);
    }
    for (int64_t sum : {totals.gross, totals.fees, totals.net, totals.bank, totals.variance}) {
        totalRow.money(sum, CellFormat::totalMoney);
    }
    for (int blank = 0; blank < 3; ++blank) {
        totalRow.text("", CellFormat::totalText);
    }
    totalRow.end();
    appendWorksheetEnd(text);
    out.append(text);
}

std::string buildMatchedSheet(std::span<const MatchGroup* const> groups, WorkPool& pool) {
    StringSink sink;
    // The 4096 bytes cover the worksheet start, the header row and the total row; each group adds
    // its guessed row size.
    reserveLargeBuffer(sink.text, 4096 + groups.size() * kBytesPerRow);
    buildMatchedSheet(groups, sink, pool);
    return std::move(sink.text);
}

} // namespace tallyfold::export_detail
