/*
 * Tests the CSV report from XLSXExporter::generateCSVData. It starts with a byte order mark and a
 * fixed header, then has one line per match group, then unmatched Source A records, then unmatched
 * Source B records, each line ending in CRLF. The tests check category and status names, the A:B
 * ratio, dates, row lists, money with two decimals, variance, whole-percent confidence, reasons
 * joined with " | " and descriptions. They also cover quoting, formula defusing and values clamped
 * at the int64 range.
 */
#include "Engines/Export/XLSXExporter.h"
#include "ExportFixtures.h"

#include <gmock/gmock.h>
#include <limits>

namespace tallyfold {
namespace {

using testing::exportRecord;
using testing::group;

// UTF-8 byte order mark, then the fourteen column names.
constexpr std::string_view kHeaderLine =
    "\xEF\xBB\xBF"
    "Category,Status,Ratio,Date,Source A Rows,Source B Rows,Source A Gross,"
    "Source A Fees,Source A Net,Source B Amount,Variance,Confidence,Reasons,"
    "Description\r\n";

std::string report(const ReconciliationResult& result) {
    return XLSXExporter().generateCSVData(result);
}

// The report's lines after the header, without their CRLF. Only for reports
// whose fields hold no line breaks.
std::vector<std::string> bodyLines(const std::string& text) {
    // The split below stops cleanly only when the text ends in CRLF, which this expectation
    // checks.
    EXPECT_TRUE(text.starts_with(kHeaderLine));
    EXPECT_TRUE(text.ends_with("\r\n"));
    std::vector<std::string> lines;
    for (std::size_t pos = kHeaderLine.size(); pos < text.size();) {
        const std::size_t end = text.find("\r\n", pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

TEST(CSVReportTest, EmptyResultIsTheByteOrderMarkAndTheHeaderLine) {
    EXPECT_EQ(report(ReconciliationResult{}), kHeaderLine);
}

// Money and variance here can be traced by hand. Acme's 490.00 less its 14.51 fee nets 475.49,
// equal to Source B, so variance is 0.00. Globex nets 630.85 against 630.43 for a variance of
// 0.42. An unmatched Source B charge of -249.00 shows a variance of 249.00. A group's date is its
// first Source A date.
TEST(CSVReportTest, GroupsThenUnmatchedSourceAThenSourceBInTheirOrder) {
    EXPECT_THAT(
        bodyLines(report(testing::demoLikeResult())),
        ::testing::ElementsAre(
            "1:1 Exact,Matched,1:1,2026-03-02,#2,#6,490.00,14.51,475.49,475.49,0.00,100%,"
            "Net after fees | Date +1d | Ref match,Acme Corp \u2014 Annual Pro Seat",
            "1:1 Exact,Matched,1:1,2026-03-03,#3,#7,1200.00,35.10,1164.90,1164.90,0.00,100%,"
            "Net after fees | Date +1d | Ref match,Northwind Labs Enterprise Plan",
            "1:1 Exact,Matched,1:1,2026-03-10,#7,#9,2500.00,72.80,2427.20,2427.20,0.00,100%,"
            "Net after fees | Date +1d | Ref match,Helios Analytics Q1 Invoice #1042",
            "1:N Batched,Matched,3:1,2026-03-05,#4; #5; #6,#8,537.00,16.47,520.53,520.53,0.00,98%,"
            "Net of fees | Exact sum,3 items \u2192 STRIPE BATCH PAYOUT #PO-8841 (3 CHARGES)",
            "1:N Batched,Matched,4:1,2026-03-12,#8; #9; #10; #11,#10,756.00,23.12,732.88,732.88,0.00,98%,"
            "Net of fees | Exact sum,4 items \u2192 STRIPE BATCH PAYOUT #PO-8892 (4 CHARGES)",
            "Fuzzy Review,Needs Review,1:1,2026-03-18,#12,#11,650.00,19.15,630.85,630.43,0.42,81%,"
            "Amount \u0394 +$0.42 | Date +2d | Text 0.71,Globex GmbH \u2014 EUR Card Settlement",
            "Fuzzy Review,Needs Review,1:1,2026-03-21,#13,#12,420.00,12.48,407.52,407.52,0.00,78%,"
            "Exact amount | Date +4d,Redwood Partners Consulting",
            "Unmatched A,Exception,1:0,2026-03-28,#14,,890.00,26.11,863.89,0.00,863.89,0%,"
            "No match in Source B,In-Transit Payout \u2014 Horizon AI",
            "Unmatched B,Exception,0:1,2026-03-26,,#13,0.00,0.00,0.00,-249.00,249.00,0%,"
            "No match in Source A,AMAZON WEB SERVICES \u2014 MONTHLY CLOUD",
            "Unmatched B,Exception,0:1,2026-03-29,,#14,0.00,0.00,0.00,-120.00,120.00,0%,"
            "No match in Source A,LINEAR ORBIT INC \u2014 WORKSPACE BILLING"));
}

// Two 5.00 Source A rows give 10.00 gross and the ratio 2:1, and the description becomes 2 items →
// the Source B description. A group with no records shows an em dash for its date, zero money and
// 0 A ↔ 0 B. Empty reasons leave an empty field.
TEST(CSVReportTest, RowListsRatiosAndStatusesOfAnyGroupShape) {
    ReconciliationResult result;
    result.matches = std::vector<MatchGroup>{
        group(MatchKind::manual, MatchStatus::rejected,
              {exportRecord(SourceSide::sourceA, 4, "2026-01-02", 500, 0, "Invoice 88"),
               exportRecord(SourceSide::sourceA, 9, "2026-01-03", 500, 0, "")},
              {exportRecord(SourceSide::sourceB, 12, "2026-01-05", 1000, 0, "BANK")}, 0.875, {}),
        group(MatchKind::manual, MatchStatus::approved, {}, {}, 1.0, {"Manual link"}),
    };
    EXPECT_THAT(
        bodyLines(report(result)),
        ::testing::ElementsAre("Manual,Rejected,2:1,2026-01-02,#4; #9,#12,10.00,0.00,10.00,10.00,0.00,88%,,"
                               "2 items \u2192 BANK",
                               "Manual,Approved,0:0,\u2014,,,0.00,0.00,0.00,0.00,0.00,100%,Manual link,"
                               "0 A \u2194 0 B"));
}

// Quotes only where a comma, a quote or a line break needs them; a date or
// description that a spreadsheet program would run as a formula gets a single
// quote in front. Money, row lists and reasons are never changed.
TEST(CSVReportTest, QuotesFieldsThatNeedItAndDefusesFormulasInDatesAndDescriptions) {
    const struct {
        std::string description;
        std::string field;
    } cases[] = {
        {"Widget, \"Pro\" edition", "\"Widget, \"\"Pro\"\" edition\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {" padded ", " padded "},
        {"a=b", "a=b"},
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+1", "'+1"},
        {"-5", "'-5"},
        {"@cmd", "'@cmd"},
        {"\tTab", "'\tTab"},
        {"\rReturn", "\"'\rReturn\""},
        {"-1,000", "\"'-1,000\""},
    };
    // Each description sits in an unmatched Source A row of -1.50, whose money fields begin with a
    // minus but are never prefixed.
    for (const auto& c : cases) {
        ReconciliationResult result;
        result.unmatchedA = std::vector<TransactionRecord>{
            exportRecord(SourceSide::sourceA, 2, "2026-01-02", -150, 0, c.description)};
        EXPECT_EQ(report(result),
                  std::string(kHeaderLine) +
                      "Unmatched A,Exception,1:0,2026-01-02,#2,,-1.50,0.00,-1.50,0.00,-1.50,0%,"
                      "No match in Source B," +
                      c.field + "\r\n")
            << c.description;
    }

    ReconciliationResult result;
    const TransactionRecord dated = exportRecord(SourceSide::sourceB, 3, "2026-01-02", 100, 0, "x");
    // Everything is copied from dated except the date text, so the report's date column must come
    // from dateString, not from the date value.
    const TransactionRecord unparsedDate(dated.id, dated.rowIndex, dated.side, dated.date, "=1+2",
                                         dated.dayNumber, dated.amountCents, dated.feeCents,
                                         dated.description, dated.reference);
    result.unmatchedB = std::vector<TransactionRecord>{unparsedDate};
    // The reasons field is quoted only for its comma. It starts with a letter, so no quote mark is
    // put in front.
    result.matches = std::vector<MatchGroup>{group(MatchKind::fuzzyCandidate, MatchStatus::pendingReview, {},
                                                   {}, 0.5, {"Amount \u0394 -$1,000.00", "-check"})};
    EXPECT_THAT(bodyLines(report(result)),
                ::testing::ElementsAre("Fuzzy Review,Needs Review,0:0,\u2014,,,0.00,0.00,0.00,0.00,0.00,50%,"
                                       "\"Amount \u0394 -$1,000.00 | -check\",0 A \u2194 0 B",
                                       "Unmatched B,Exception,0:1,'=1+2,,#3,0.00,0.00,0.00,1.00,-1.00,0%,"
                                       "No match in Source A,x"));
}

// The fraction times 100 is rounded with halves away from zero: 0.875 gives 87.5, then 88, and
// 0.125 gives 12.5, then 13.
TEST(CSVReportTest, ConfidenceIsAWholePercentWithHalvesAwayFromZero) {
    const struct {
        double confidence;
        const char* text;
    } cases[] = {
        {0.875, "88%"},
        {0.125, "13%"},
        {0.994, "99%"},
        {0, "0%"},
        {0.004, "0%"},
        {1, "100%"},
        // Beyond anything a group carries: not a number counts as 0, huge values hold at the range's end.
        {std::numeric_limits<double>::quiet_NaN(), "0%"},
        {std::numeric_limits<double>::infinity(), "9223372036854775807%"},
        {-1e300, "-9223372036854775808%"},
    };
    for (const auto& c : cases) {
        ReconciliationResult result;
        result.matches = std::vector<MatchGroup>{
            group(MatchKind::fuzzyCandidate, MatchStatus::pendingReview, {}, {}, c.confidence, {})};
        EXPECT_EQ(bodyLines(report(result)).at(0),
                  std::string("Fuzzy Review,Needs Review,0:0,\u2014,,,0.00,0.00,0.00,0.00,0.00,") + c.text +
                      ",,0 A \u2194 0 B")
            << c.confidence;
    }
}

// Source B's variance negates the amount. Negating int64's minimum would overflow, so the variance
// stops at the maximum, 92233720368547758.07, while the amount prints as -92233720368547758.08.
TEST(CSVReportTest, NegatingTheMostNegativeBankAmountHoldsAtTheLargestAmount) {
    ReconciliationResult result;
    result.unmatchedB = std::vector<TransactionRecord>{
        exportRecord(SourceSide::sourceB, 5, "2026-01-02", std::numeric_limits<int64_t>::min(), 0, "")};
    EXPECT_EQ(bodyLines(report(result)).at(0),
              "Unmatched "
              "B,Exception,0:1,2026-01-02,,#5,0.00,0.00,0.00,-92233720368547758.08,92233720368547758.07,0%,"
              "No match in Source A,");
}

} // namespace
} // namespace tallyfold
