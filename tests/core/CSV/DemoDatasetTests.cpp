/*
 * Checks the two built-in demo texts end to end. Each is parsed from memory, its columns are
 * mapped with its own preset, and its transactions are extracted. The processor export has no
 * preamble and carries a fee column. The bank statement starts with four preamble lines and writes
 * its debits in parentheses.
 */
#include "Engines/CSV/DemoDatasetProvider.h"
#include "Engines/CSV/DirtyCSVParser.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tallyfold {
namespace {

// Parses from text with no file location, which is why the table reports no fileURL.
ParsedCSVTable parseDemo(std::string_view text, std::string_view name) {
    return DirtyCSVParser::shared().parse(text, std::string(name), std::nullopt);
}

// Thirteen line feeds and none at the end make fourteen lines. No carriage returns appear, so the
// texts use bare line feeds only.
TEST(DemoDatasetTest, TextsAreFourteenLinesWithoutAFinalLineFeed) {
    for (const std::string_view text : {DemoDatasetProvider::stripeCSV, DemoDatasetProvider::mercuryCSV}) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
        EXPECT_NE(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string_view::npos);
    }
    EXPECT_EQ(DemoDatasetProvider::stripeFileName, "Demo_Stripe_Payouts_Mar2026.csv");
    EXPECT_EQ(DemoDatasetProvider::mercuryFileName, "Demo_Mercury_Checking_Mar2026.csv");
}

TEST(DemoDatasetTest, ProcessorExportParsesAndMaps) {
    const ParsedCSVTable table =
        parseDemo(DemoDatasetProvider::stripeCSV, DemoDatasetProvider::stripeFileName);
    EXPECT_EQ(table.fileName, "Demo_Stripe_Payouts_Mar2026.csv");
    EXPECT_FALSE(table.fileURL.has_value());
    EXPECT_EQ(table.delimiter, ",");
    EXPECT_EQ(table.encodingName, "UTF-8");
    EXPECT_EQ(table.skippedPreambleRows, 0);
    EXPECT_EQ(table.headers, (std::vector<std::string>{"id", "Created (UTC)", "Amount", "Fee", "Net",
                                                       "Currency", "Description"}));
    // Fourteen lines, minus the header line, give thirteen data rows.
    EXPECT_EQ(table.rowCount(), 13u);
    EXPECT_EQ(table.rows[12][6], "In-Transit Payout \xE2\x80\x94 Horizon AI");
    EXPECT_FALSE(table.isEuropeanDecimalHint);
    EXPECT_FALSE(table.prefersDayFirstDate);

    const ColumnMapping mapping =
        DirtyCSVParser::autoMapColumns(table.headers, table.rows, SourcePreset::stripePayouts);
    EXPECT_EQ(mapping, (ColumnMapping{.dateColumn = 1,
                                      .amountColumn = 2,
                                      .descriptionColumn = 6,
                                      .referenceColumn = 0,
                                      .feeColumn = 3,
                                      .invertAmountSign = false}));
    // Extraction reads each row through the mapping and labels every record with the side it is
    // given.
    const auto records = DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceA, mapping);
    ASSERT_EQ(records.size(), 13u);
    EXPECT_EQ(records[0].rowIndex, 2);
    EXPECT_EQ(records[0].amountCents, 49000);
    EXPECT_EQ(records[0].feeCents, 1451);
    // The net is the amount minus the fee: 49000 minus 1451 gives 47549.
    EXPECT_EQ(records[0].netAmountCents, 47549);
    EXPECT_EQ(records[0].dateString, "2026-03-02");
    EXPECT_EQ(records[0].reference, "ch_3Qx81A");
}

TEST(DemoDatasetTest, BankStatementSkipsItsPreambleAndReadsParenthesisedDebits) {
    const ParsedCSVTable table =
        parseDemo(DemoDatasetProvider::mercuryCSV, DemoDatasetProvider::mercuryFileName);
    EXPECT_EQ(table.delimiter, ",");
    // The four lines before the header are skipped as preamble.
    EXPECT_EQ(table.skippedPreambleRows, 4);
    EXPECT_EQ(table.headers,
              (std::vector<std::string>{"Date (UTC)", "Amount", "Bank Description", "Reference", "Status"}));
    // Fourteen lines, minus four preamble lines and one header line, leave nine rows.
    EXPECT_EQ(table.rowCount(), 9u);
    EXPECT_FALSE(table.isEuropeanDecimalHint);
    EXPECT_FALSE(table.prefersDayFirstDate);

    const ColumnMapping mapping =
        DirtyCSVParser::autoMapColumns(table.headers, table.rows, SourcePreset::mercuryBank);
    EXPECT_EQ(mapping, (ColumnMapping{.dateColumn = 0,
                                      .amountColumn = 1,
                                      .descriptionColumn = 2,
                                      .referenceColumn = 3,
                                      .feeColumn = std::nullopt,
                                      .invertAmountSign = false}));
    const auto records = DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceB, mapping);
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(records[0].rowIndex, 6);
    EXPECT_EQ(records[0].side, SourceSide::sourceB);
    // Parenthesised amounts are read as negative cents.
    EXPECT_EQ(records[7].amountCents, -24900);
    EXPECT_EQ(records[8].amountCents, -12000);
    EXPECT_EQ(records[8].description, "LINEAR ORBIT INC \xE2\x80\x94 WORKSPACE BILLING");
}

} // namespace
} // namespace tallyfold
