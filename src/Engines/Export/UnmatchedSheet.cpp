/*
 * Builds the "Unmatched A & B" worksheet: a frozen header row, one row per unmatched Source A
 * record, then one per Source B record, then a totals row. The streaming form first sends the
 * worksheet start and header to the sink. It then passes the record rows through appendInSlices,
 * so long lists are built in parallel slices that reach the sink in order. Last come the totals
 * row and the closing tags. The returning form runs the same steps into a StringSink whose buffer
 * is reserved up front.
 */
#include "Engines/Export/LargeBuffer.h"
#include "Engines/Export/SheetBuilders.h"
#include "Engines/Export/SlicedText.h"
#include "Engines/Export/WorksheetMarkup.h"
#include "Models/SaturatingMath.h"

#include <array>

namespace tallyfold::export_detail {
namespace {

// There are nine widths and nine headers, one for each cell appendRecordRow writes, so changing a
// column means changing all three together.
constexpr std::array<double, 9> kWidths{12, 28, 10, 13, 15, 12, 15, 18, 42};
constexpr std::array<std::string_view, 9> kHeaders{"Side",       "Source File",  "CSV Row",
                                                   "Date",       "Gross Amount", "Fee",
                                                   "Net Amount", "Reference",    "Description"};

// A generous guess of one record row's text, so the sheet buffer is rarely regrown.
constexpr std::size_t kBytesPerRow = 600;

// One record's row. A Source B record's own fee is not shown: its fee is 0
// and its net amount is its amount.
void appendRecordRow(std::string& out, int64_t row, const TransactionRecord& record, SourceSide side,
                     std::string_view sourceName) {
    const bool isA = side == SourceSide::sourceA;
    // The cells follow kHeaders order. The CSV row is an integer in count format and the date is
    // written as its text. Gross, fee and net are written in money format.
    RowWriter(out, row)
        .text(rawValue(side))
        .text(sourceName)
        .cell(CellValue::integer(record.rowIndex), CellFormat::count)
        .text(record.dateString)
        .money(record.amountCents)
        .money(isA ? record.feeCents : 0)
        .money(isA ? record.netAmountCents : record.amountCents)
        .text(record.reference)
        .text(record.description)
        .end();
}

} // namespace

void buildUnmatchedSheet(const RecordList& unmatchedA, const RecordList& unmatchedB,
                         std::string_view sourceAName, std::string_view sourceBName, TextSink& out,
                         WorkPool& pool) {
    std::string text;
    appendWorksheetStart(text, kWidths, true);
    appendStringRow(text, 1, kHeaders, CellFormat::header);
    out.append(text);

    const std::size_t countA = unmatchedA.size();
    appendInSlices(
        pool, out, countA + unmatchedB.size(), kBytesPerRow, [&](std::string& part, std::size_t i) {
            // Row 1 is the header, so item 0 goes on row 2. With 3 A records, item 3 is
            // unmatchedB[0] and lands on row 5.
            const int64_t row = static_cast<int64_t>(i) + 2;
            if (i < countA) {
                appendRecordRow(part, row, unmatchedA[i], SourceSide::sourceA, sourceAName);
            } else {
                appendRecordRow(part, row, unmatchedB[i - countA], SourceSide::sourceB, sourceBName);
            }
        });
    // The totals are summed on this thread after the rows are written. A is summed by net amount
    // and B by amount, matching the Net Amount column each side shows.
    int64_t netA = 0;
    int64_t amountB = 0;
    for (const TransactionRecord& record : unmatchedA) {
        netA = addSaturating(netA, record.netAmountCents);
    }
    for (const TransactionRecord& record : unmatchedB) {
        amountB = addSaturating(amountB, record.amountCents);
    }
    const std::string counts =
        "A: " + std::to_string(unmatchedA.size()) + " | B: " + std::to_string(unmatchedB.size());
    text.clear();
    // The totals row follows the last record, so with 3 A and 2 B records it is row 7. Its nine
    // cells line up with the columns: the "Net Diff" label sits under Date, then A's net, B's
    // amount and their difference sit under Gross, Fee and Net.
    RowWriter(text, static_cast<int64_t>(countA + unmatchedB.size()) + 2)
        .text("UNMATCHED TOTALS", CellFormat::totalText)
        .text(counts, CellFormat::totalText)
        .text("", CellFormat::totalText)
        .text("Net Diff (A - B):", CellFormat::totalText)
        .money(netA, CellFormat::totalMoney)
        .money(amountB, CellFormat::totalMoney)
        .money(subSaturating(netA, amountB), CellFormat::totalMoney)
        .text("", CellFormat::totalText)
        .text("", CellFormat::totalText)
        .end();
    appendWorksheetEnd(text);
    out.append(text);
}

std::string buildUnmatchedSheet(const RecordList& unmatchedA, const RecordList& unmatchedB,
                                std::string_view sourceAName, std::string_view sourceBName, WorkPool& pool) {
    StringSink sink;
    // The 4096 bytes cover the worksheet start, the header, the totals row and the end tags; with
    // 1000 records the reserve is 604096 bytes.
    reserveLargeBuffer(sink.text, 4096 + (unmatchedA.size() + unmatchedB.size()) * kBytesPerRow);
    buildUnmatchedSheet(unmatchedA, unmatchedB, sourceAName, sourceBName, sink, pool);
    return std::move(sink.text);
}

} // namespace tallyfold::export_detail
