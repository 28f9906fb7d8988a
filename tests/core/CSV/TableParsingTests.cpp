/*
 * Parses whole texts through the shared parser and checks the layout it settles on: delimiter,
 * skipped preamble rows, header names, data rows and their width, number-format hints, row limits
 * and failures. parseText fixes the file name and leaves the path unset, cellsOf copies the row
 * storage into plain strings for comparison, and failureOf reports which parser error, if any, a
 * text raises.
 */
#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// maxRows is passed through unchanged; no value means no limit.
ParsedCSVTable parseText(std::string_view text, std::optional<int64_t> maxRows = std::nullopt) {
    return DirtyCSVParser::shared().parse(text, "test.csv", std::nullopt, maxRows);
}

Cells cellsOf(const CSVRows& rows) {
    Cells out;
    // Each Row is read cell by cell and copied into strings.
    for (const CSVRows::Row row : rows) {
        out.emplace_back(row.begin(), row.end());
    }
    return out;
}

// A successful parse gives nullopt; exceptions other than DirtyCSVError are not caught.
std::optional<DirtyCSVError::Case> failureOf(std::string_view text) {
    try {
        parseText(text);
    } catch (const DirtyCSVError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

TEST(TableParsingTest, LayoutsOfWholeFiles) {
    const struct {
        const char* name;
        std::string_view text;
        const char* delimiter;
        int64_t skipped;
        std::vector<std::string> headers;
        Cells rows;
    } cases[] = {
        {"statement lines and a blank line above the header",
         "Account 0042-1187\nPeriod 2026-03-01 to 2026-03-31\nOpening balance 1000.00\n\n"
         "Date,Amount,Description,Reference,Status\n2026-03-02,1.00,Rent,r1,Posted\n",
         ",",
         4,
         {"Date", "Amount", "Description", "Reference", "Status"},
         {{"2026-03-02", "1.00", "Rent", "r1", "Posted"}}},
        {"as many semicolons as commas: the comma wins",
         "a,b;c\n1,2;3\n4,5;6\n",
         ",",
         0,
         {"a", "b;c"},
         {{"1", "2;3"}, {"4", "5;6"}}},
        {"a quoted cell holds the delimiter, doubled quotes and a line feed",
         "Name,Note\n\"Acme, \"\"Pro\"\"\nseat\",x\n",
         ",",
         0,
         {"Name", "Note"},
         {{"Acme, \"Pro\"\nseat", "x"}}},
        {"a quote inside an unquoted cell is an inch mark",
         "Item,Size\nPipe,12\" long\n",
         ",",
         0,
         {"Item", "Size"},
         {{"Pipe", "12\" long"}}},
        {"ragged rows are padded and cut",
         "a,b,c\n1\n1,2,3,4\n",
         ",",
         0,
         {"a", "b", "c"},
         {{"1", "", ""}, {"1", "2", "3"}}},
        {"rows of only delimiters and trailing blank lines are dropped",
         "a,b\n1,2\n,\n \t, \n3,4\n\n\n  \n",
         ",",
         0,
         {"a", "b"},
         {{"1", "2"}, {"3", "4"}}},
        {"cells keep their spaces", "a|b\n 1 | x\n", "|", 0, {"a", "b"}, {{" 1 ", " x"}}},
        {"CR LF and a lone CR end rows", "a\tb\r\n1\t2\r3\t4", "\t", 0, {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
        {"an unterminated quote runs to the end", "a,b\n1,\"x\n2,3", ",", 0, {"a", "b"}, {{"1", "x\n2,3"}}},
        {"a single line is a header without rows", "a,b,c", ",", 0, {"a", "b", "c"}, {}},
        {"a numeric single line is still the header", "123,456\n", ",", 0, {"123", "456"}, {}},
        {"empty and repeated header names",
         ",Amount,amount,Amount,Amount (2), Amount \n",
         ",",
         0,
         {"Column 1", "Amount", "amount", "Amount (2)", "Amount (2)", "Amount (3)"},
         {}},
        {"header names are compared canonically",
         "Caf\xC3\xA9,Cafe\xCC\x81\n",
         ",",
         0,
         {"Caf\xC3\xA9", "Cafe\xCC\x81 (2)"},
         {}},
    };
    // The 4 skipped rows are the three statement lines and the blank line. Ragged rows take the
    // header width: "1" is padded to three cells and "1,2,3,4" loses its fourth. Cells keep their
    // spaces, but header names are trimmed, so " Amount " counts as a third Amount and becomes
    // "Amount (3)". An empty name becomes "Column 1", "amount" differs by case and is kept, and
    // the literal "Amount (2)" is left unchanged. Two spellings with the same canonical form count
    // as repeats, and the second keeps its own bytes plus " (2)".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedCSVTable table = parseText(c.text);
        EXPECT_EQ(table.delimiter, c.delimiter);
        EXPECT_EQ(table.skippedPreambleRows, c.skipped);
        EXPECT_EQ(table.headers, c.headers);
        EXPECT_EQ(cellsOf(table.rows), c.rows);
        // The row width equals the header count whatever widths the rows had in the text.
        EXPECT_EQ(table.rows.width(), c.headers.size());
    }
}

TEST(TableParsingTest, DecimalCommaAndDayFirstHints) {
    const struct {
        std::string_view text;
        bool europeanDecimal;
        bool dayFirst;
    } cases[] = {
        // Point before comma; no date votes, and a tie goes to the semicolon.
        {"Date;Betrag;Verwendungszweck\n02.03.2026;1.234,56;Miete\n", true, true},
        {"Date,Amount,Memo\n03/15/2026,12.50,Rent\n", false, false},
        {"Date,Amount,Memo\n15/03/2026,\"1,250.00\",Rent\n", false, true},
        {"Date;Amount\n2026-03-02;12,50\n", true, true},
        {"Datum;Betrag\n15.03.2026;12.50\n14.03.2026;1,234.50\n", false, true},
        {"Date;Amount\n03/15/2026;12.50\n", true, false},
    };
    // "15/03/2026" can only be day first and "03/15/2026" only month first. "1.234,56" puts the
    // point before the comma and so reads as European, while "1,250.00" and "1,234.50" do not,
    // even under a semicolon. In the last case 12.50 alone decides nothing, so the semicolon makes
    // the hint European.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedCSVTable table = parseText(c.text);
        EXPECT_EQ(table.isEuropeanDecimalHint, c.europeanDecimal);
        EXPECT_EQ(table.prefersDayFirstDate, c.dayFirst);
    }
}

TEST(TableParsingTest, HeaderBelowAPreambleLineWithAnInchMark) {
    // The quote would join the preamble with the lines below it if quoting were
    // toggled at every quote; the header still lands on its own row.
    const ParsedCSVTable table =
        parseText("Statement for Joe's 12\" Pizza\nDate,Amount,Memo\n2026-03-02,1.00,x\n");
    // The quote in the preamble line is read as an inch mark, so exactly one line is skipped and
    // the header follows it.
    EXPECT_EQ(table.skippedPreambleRows, 1);
    EXPECT_EQ(table.headers, (std::vector<std::string>{"Date", "Amount", "Memo"}));
    EXPECT_EQ(cellsOf(table.rows), (Cells{{"2026-03-02", "1.00", "x"}}));
}

TEST(TableParsingTest, HeaderBelowALineSeparatorInsideAPreambleLine) {
    const ParsedCSVTable table =
        parseText("Report\xE2\x80\xA8March\nDate,Amount,Memo\n2026-03-02,1.00,x\n2026-03-03,2.00,y\n");
    // The multi-byte sequence inside the first line does not split it into two preamble rows; only
    // one row is skipped.
    EXPECT_EQ(table.skippedPreambleRows, 1);
    EXPECT_EQ(table.headers, (std::vector<std::string>{"Date", "Amount", "Memo"}));
    EXPECT_EQ(table.rowCount(), 2u);
}

TEST(TableParsingTest, RowLimitCountsDataRowsBelowTheHeader) {
    const std::string_view text = "Bank statement\nDate,Amount\n2026-03-01,1\n\n2026-03-02,2\n2026-03-03,3\n";
    // The limit counts rows below the header, blank ones included: with 2, the first data row and
    // the blank line fill it; with 3, the next data row is added. A limit of 0 keeps the header
    // but no rows, and with no limit all 3 data rows come back, the blank one dropped.
    EXPECT_EQ(cellsOf(parseText(text, 2).rows), (Cells{{"2026-03-01", "1"}}));
    EXPECT_EQ(cellsOf(parseText(text, 3).rows), (Cells{{"2026-03-01", "1"}, {"2026-03-02", "2"}}));
    EXPECT_EQ(parseText(text, 0).rowCount(), 0u);
    EXPECT_EQ(parseText(text, 0).headers, (std::vector<std::string>{"Date", "Amount"}));
    EXPECT_EQ(parseText(text).rowCount(), 3u);
}

TEST(TableParsingTest, Failures) {
    const struct {
        std::string_view text;
        DirtyCSVError::Case failure;
    } cases[] = {
        {"", DirtyCSVError::Case::emptyFile},
        {"\xEF\xBB\xBF", DirtyCSVError::Case::emptyFile},
        {"\n\n  \n\t\n", DirtyCSVError::Case::noHeaderFound},
        {"\"\"", DirtyCSVError::Case::noHeaderFound},
    };
    for (const auto& c : cases) {
        // A text of only blank lines and whitespace has no header. A lone "" tokenises to no rows,
        // as the stage tests show, so it too has no header, while a bare mark decodes to nothing
        // and counts as empty.
        EXPECT_EQ(failureOf(c.text), c.failure) << c.text;
    }
}

TEST(TableParsingTest, ResultDescribesTheSource) {
    const ParsedCSVTable table =
        DirtyCSVParser::shared().parse("a,b\n1,2\n", "March.csv", std::filesystem::path("/tmp/March.csv"));
    // The name and path reach the table exactly as they were passed.
    EXPECT_EQ(table.fileName, "March.csv");
    EXPECT_EQ(table.fileURL, std::filesystem::path("/tmp/March.csv"));
    // Text without a mark is reported as plain UTF-8.
    EXPECT_EQ(table.encodingName, "UTF-8");
    EXPECT_EQ(table.delimiterDisplayName(), "Comma (,)");
}

} // namespace
} // namespace tallyfold
