/*
 * Checks the XML the sheet builders write by searching their output for exact cell and row markup
 * built by textCell and numberCell. summaryOf builds the summary with a default Timestamp, so only
 * the result and the source names vary. Cases cover runtime rounding, timeout notes, the variance
 * row, escaping of source names, the row layout of the unmatched sheet, and totals that would
 * overflow 64-bit cents.
 */
#include "Engines/Export/SheetBuilders.h"
#include "ExportFixtures.h"

#include <gmock/gmock.h>
#include <limits>

namespace tallyfold::export_detail {
namespace {

using testing::exportRecord;
using ::testing::HasSubstr;
using ::testing::Not;

// Expected markup for an inline-string cell; the text is inserted as given, so callers pass it
// already escaped.
std::string textCell(std::string_view reference, int style, std::string_view text) {
    return "<c r=\"" + std::string(reference) + "\" s=\"" + std::to_string(style) +
           "\" t=\"inlineStr\"><is><t>" + std::string(text) + "</t></is></c>";
}

// Expected markup for a number cell, with no type attribute and the value text as given.
std::string numberCell(std::string_view reference, int style, std::string_view value) {
    return "<c r=\"" + std::string(reference) + "\" s=\"" + std::to_string(style) + "\"><v>" +
           std::string(value) + "</v></c>";
}

// Default source names and a default Timestamp keep the expected cells dependent on the result
// alone.
std::string summaryOf(const ReconciliationResult& result, std::string_view nameA = "A.csv",
                      std::string_view nameB = "B.csv") {
    return buildSummarySheet(result, nameA, nameB, Timestamp{});
}

TEST(SummarySheetTest, EngineRuntimeHasOneDecimalWithHalvesAwayFromZero) {
    // 12.25 is exact in binary and goes up to 12.3, -0.05 goes to -0.1, away from zero, and a
    // whole 3 still shows one decimal.
    const struct {
        double durationMs;
        const char* written;
    } cases[] = {{12.25, "12.3"}, {12.24, "12.2"}, {3, "3.0"},
                 {0.05, "0.1"},   {-0.05, "-0.1"}, {1234567.89, "1234567.9"}};
    for (const auto& c : cases) {
        ReconciliationResult result;
        result.durationMs = c.durationMs;
        EXPECT_THAT(summaryOf(result), HasSubstr(numberCell("B14", 0, c.written))) << c.durationMs;
    }
}

TEST(SummarySheetTest, TimeoutNotesCountOnlyPositiveCounts) {
    // Zero and negative counts both read as 0 timeouts; only a positive count names subset-sum
    // timeouts.
    const struct {
        int64_t timeouts;
        const char* notes;
    } cases[] = {
        {0, "0 timeouts"}, {-2, "0 timeouts"}, {1, "1 subset-sum timeouts"}, {7, "7 subset-sum timeouts"}};
    for (const auto& c : cases) {
        ReconciliationResult result;
        result.subsetSumTimeouts = c.timeouts;
        EXPECT_THAT(summaryOf(result), HasSubstr(textCell("C14", 0, c.notes))) << c.timeouts;
    }
}

TEST(SummarySheetTest, VarianceRowUsesTheTotalsFormatsAndNotesBalance) {
    ReconciliationResult result;
    // With no records the variance is 0.00 and the note Balanced, in row 13 with the totals styles
    // 4 and 5.
    EXPECT_THAT(summaryOf(result),
                HasSubstr("<row r=\"13\">" + textCell("A13", 4, "Net Variance (A - B)") +
                          numberCell("B13", 5, "0.00") + textCell("C13", 4, "Balanced") + "</row>"));
    // One unmatched B record of -5 cents makes A - B = 0 - (-5) = 5 cents, written 0.05 and noted
    // Out of balance.
    result.unmatchedB =
        std::vector<TransactionRecord>{exportRecord(SourceSide::sourceB, 2, "2026-01-01", -5, 0, "")};
    EXPECT_THAT(summaryOf(result),
                HasSubstr(numberCell("B13", 5, "0.05") + textCell("C13", 4, "Out of balance")));
}

TEST(SheetBuildersTest, SourceNamesAreEscapedOnTheSummaryAndUnmatchedSheets) {
    ReconciliationResult result;
    result.unmatchedA =
        std::vector<TransactionRecord>{exportRecord(SourceSide::sourceA, 2, "2026-01-01", 1, 0, "")};
    const std::string nameA = "Q1 & <final>.csv";
    // & and the angle brackets are escaped in both places; the summary shows name A in B3, the
    // unmatched sheet in B2.
    EXPECT_THAT(summaryOf(result, nameA), HasSubstr(textCell("B3", 0, "Q1 &amp; &lt;final&gt;.csv")));
    EXPECT_THAT(buildUnmatchedSheet(result.unmatchedA, result.unmatchedB, nameA, "B"),
                HasSubstr(textCell("B2", 0, "Q1 &amp; &lt;final&gt;.csv")));
}

TEST(SheetBuildersTest, UnmatchedRowsRunWithoutGapsIntoTheTotalsRow) {
    std::vector<TransactionRecord> a;
    std::vector<TransactionRecord> b;
    for (int64_t i = 0; i < 3; ++i) {
        a.push_back(exportRecord(SourceSide::sourceA, 10 + i, "2026-01-01", 100, 30, ""));
    }
    for (int64_t i = 0; i < 2; ++i) {
        b.push_back(exportRecord(SourceSide::sourceB, 20 + i, "2026-01-01", 50, 7, ""));
    }
    const std::string sheet = buildUnmatchedSheet(RecordList(a), RecordList(b), "A", "B");
    // Rows 2 to 4 hold the A records in order, so row 4 is the third, with row index 12; the B
    // records follow in rows 5 and 6.
    EXPECT_THAT(
        sheet, HasSubstr(textCell("A4", 0, "Source A") + textCell("B4", 0, "A") + numberCell("C4", 6, "12")));
    EXPECT_THAT(sheet, HasSubstr(textCell("A5", 0, "Source B")));
    // A Source B record's own fee is not shown: fee 0, net equal to the amount.
    EXPECT_THAT(sheet, HasSubstr(numberCell("E6", 2, "0.50") + numberCell("F6", 2, "0.00") +
                                 numberCell("G6", 2, "0.50")));
    // The totals row comes straight after the last record, in row 7, with the counts as A: 3 | B:
    // 2, and no row 8 follows.
    EXPECT_THAT(sheet, HasSubstr("<row r=\"7\">" + textCell("A7", 4, "UNMATCHED TOTALS") +
                                 textCell("B7", 4, "A: 3 | B: 2") + textCell("C7", 4, "") +
                                 textCell("D7", 4, "Net Diff (A - B):") + numberCell("E7", 5, "2.10") +
                                 numberCell("F7", 5, "1.00") + numberCell("G7", 5, "1.10")));
    EXPECT_THAT(sheet, Not(HasSubstr("<row r=\"8\">")));
}

// Sums past the 64-bit range of cents hold at its end instead of wrapping
// round to a wrong sign.
TEST(SheetBuildersTest, TotalsHoldAtTheEndOfTheRangeInsteadOfWrapping) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    const auto huge = [] {
        return exportRecord(SourceSide::sourceA, 2, "2026-01-01", kMax, 0, "");
    };
    // One group of one A record holding the largest int64 cents; listed twice, its sum would
    // overflow.
    const MatchGroup g = testing::group(MatchKind::exactOneToOne, MatchStatus::matched, {huge()}, {}, 1, {});
    const std::vector<const MatchGroup*> groups{&g, &g};
    // TOTAL (2) counts the two group pointers, although both point at the same group.
    EXPECT_THAT(buildMatchedSheet(groups), HasSubstr(textCell("A4", 4, "TOTAL (2)")));
    // kMax cents is 92233720368547758.07, so the total stays at the end of the range instead of
    // turning negative.
    EXPECT_THAT(buildMatchedSheet(groups), HasSubstr(numberCell("G4", 5, "92233720368547758.07")));

    ReconciliationResult result;
    // Two unmatched records of kMax cents saturate the same way on the unmatched sheet's totals
    // row.
    result.unmatchedA = std::vector<TransactionRecord>{huge(), huge()};
    EXPECT_THAT(buildUnmatchedSheet(result.unmatchedA, result.unmatchedB, "A", "B"),
                HasSubstr(numberCell("E4", 5, "92233720368547758.07")));
}

} // namespace
} // namespace tallyfold::export_detail
