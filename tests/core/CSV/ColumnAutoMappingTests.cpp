/*
 * Tests autoMapColumns, which chooses a date, amount, description, reference and fee column for
 * each source preset. Header names are trimmed, lower-cased and compared canonically against
 * hints. An exact match beats an earlier header that only contains a hint, and a column already
 * taken is not given to a second field. When no header matches, the sample rows decide: a column
 * whose values read as numbers, and not as dates, becomes the amount.
 */
#include "Engines/CSV/DirtyCSVParser.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using Cells = std::vector<std::vector<std::string>>;

// In "Net Amount, Amount, Date, Date", the exact "Amount" at column 1 wins over the earlier "Net
// Amount", and the date goes to column 2, the first exact "Date". The sample cases show that
// counts matter: one number in one row is enough, but one number among four rows is not.
TEST(ColumnAutoMappingTest, HeadersAndHints) {
    const struct {
        const char* name;
        std::vector<std::string> headers;
        Cells rows;
        SourcePreset preset;
        ColumnMapping mapping;
    } cases[] = {
        {"processor export",
         {"id", "Created (UTC)", "Amount", "Fee", "Net", "Currency", "Description"},
         {},
         SourcePreset::stripePayouts,
         {.dateColumn = 1, .amountColumn = 2, .descriptionColumn = 6, .referenceColumn = 0, .feeColumn = 3}},
        {"bank statement",
         {"Date (UTC)", "Amount", "Bank Description", "Reference", "Status"},
         {},
         SourcePreset::mercuryBank,
         {.dateColumn = 0, .amountColumn = 1, .descriptionColumn = 2, .referenceColumn = 3}},
        {"names containing generic hints",
         {"Booking Day", "Transaction Amount (USD)", "Notes"},
         {},
         SourcePreset::genericCSV,
         {.dateColumn = 0, .amountColumn = 1, .descriptionColumn = 2}},
        {"an exact name beats an earlier containing one, and a taken column is skipped",
         {"Net Amount", "Amount", "Date", "Date"},
         {},
         SourcePreset::genericCSV,
         {.dateColumn = 2, .amountColumn = 1}},
        {"names are trimmed, lower-cased and compared canonically",
         {" DATE ", "Betrag",
          "R\xC3\xA9"
          "fe\xCC\x81rence"},
         {},
         SourcePreset::genericCSV,
         {.dateColumn = 0, .amountColumn = 1, .referenceColumn = 2}},
        {"no hint: dates are passed over and the numbers become the amount",
         {"Col A", "Col B", "Col C"},
         {{"2026-03-02", "12.50", "coffee"}, {"2026-03-03", "7", "tea"}, {"2026-03-04", "x", "cake"}},
         SourcePreset::genericCSV,
         {.amountColumn = 1}},
        {"one row whose only number also reads as a date",
         {"Col A", "Col B"},
         {{"20260302", "coffee"}},
         SourcePreset::genericCSV,
         {}},
        {"one row with a number",
         {"Col A", "Col B"},
         {{"coffee", "4.20"}},
         SourcePreset::genericCSV,
         {.amountColumn = 1}},
        {"too few numbers in the sample",
         {"Col A", "Col B"},
         {{"a", "1"}, {"b", "x"}, {"c", "y"}, {"d", "z"}},
         SourcePreset::genericCSV,
         {}},
        {"short rows do not count", {"Col A", "Col B"}, {{"a"}, {"b"}}, SourcePreset::genericCSV, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header count sets the width. Short rows such as {"a"} are therefore padded with an
        // empty second cell, which never reads as a number.
        const CSVRows rows = CSVRows::fromCells(c.rows, c.headers.size());
        // Fields absent from an expected mapping are left unset, so the comparison also proves
        // that no extra column was chosen.
        EXPECT_EQ(DirtyCSVParser::autoMapColumns(c.headers, rows, c.preset), c.mapping);
    }
}

} // namespace
} // namespace tallyfold
