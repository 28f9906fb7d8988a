/*
 * Tests how rows of a parsed CSV table become TransactionRecord values, through DirtyCSVParser's
 * extractTransactions and the extraction namespace's row and slice functions. Each test parses
 * text with the shared parser, picks columns by index with a ColumnMapping, and checks the
 * record's row number, date, cents, fee, net amount, texts and tokens. Rows whose amount cannot be
 * read give no record. Unreadable dates and fees still give one. Sliced extraction on a WorkPool
 * must equal one serial loop and throw Cancelled once a stop is requested, and records must stay
 * readable after their table is destroyed.
 */
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/CSV/TransactionExtraction.h"
#include "Models/Cancellation.h"

#include <gtest/gtest.h>
#include <random>

namespace tallyfold {
namespace {

// Every test parses with the one shared parser under the name "t.csv", so separator, number and
// date style come from what the parser detects in the text.
ParsedCSVTable tableOf(std::string_view text) {
    return DirtyCSVParser::shared().parse(text, "t.csv", std::nullopt);
}

// Records from this helper are always tagged SourceSide::sourceB.
std::vector<TransactionRecord> extract(const ParsedCSVTable& table, const ColumnMapping& mapping) {
    return DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceB, mapping);
}

// Indices 0 to 4 line up with the header Date,Amount,Memo,Ref,Fee that most tables here use.
const ColumnMapping kMapping{
    .dateColumn = 0, .amountColumn = 1, .descriptionColumn = 2, .referenceColumn = 3, .feeColumn = 4};

TEST(TransactionExtractionTest, RowsBecomeRecords) {
    const ParsedCSVTable table = tableOf("Statement\n\nDate,Amount,Memo,Ref,Fee\n"
                                         "2026-03-02, 12.50 , Coffee Beans ,r-1,0.30\n"
                                         "31/31/2026,n/a,skipped,r-2,\n"
                                         "03/04/2026,(7.00),Tea,r-3,x\n");
    const auto records = extract(table, kMapping);
    ASSERT_EQ(records.size(), 2u);
    const TransactionRecord& first = records[0];
    // rowIndex is the row's line in the text, counted from 1 and including the title and blank
    // lines.
    EXPECT_EQ(first.rowIndex, 4);
    EXPECT_EQ(first.side, SourceSide::sourceB);
    EXPECT_EQ(first.dateString, "2026-03-02");
    // Days since 1970-01-01, the same number that daysFromCivil(2026, 3, 2) gives.
    EXPECT_EQ(first.dayNumber, 20514);
    EXPECT_EQ(first.amountCents, 1250);
    EXPECT_EQ(first.feeCents, 30);
    // Net is the amount less the fee: 1250 - 30 = 1220.
    EXPECT_EQ(first.netAmountCents, 1220);
    EXPECT_EQ(first.description, "Coffee Beans");
    EXPECT_EQ(first.reference, "r-1");
    // Tokens are the description's words in lower case.
    EXPECT_EQ(first.normalizedTokens, (std::vector<std::string>{"coffee", "beans"}));
    // The n/a row keeps its line number; an unreadable fee is zero.
    EXPECT_EQ(records[1].rowIndex, 6);
    EXPECT_EQ(records[1].amountCents, -700);
    EXPECT_EQ(records[1].feeCents, 0);
    // With no European hint in this table, 03/04/2026 is read month first, giving 4 March.
    EXPECT_EQ(records[1].dateString, "2026-03-04");
    EXPECT_NE(records[0].id, records[1].id);
}

// The cell is trimmed but not rewritten, and the record is still made because its amount of 1 can
// be read.
TEST(TransactionExtractionTest, UnreadableDatesKeepTheirText) {
    const auto records =
        extract(tableOf("Date,Amount\n 31/31/2026 ,1\n"), {.dateColumn = 0, .amountColumn = 1});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dateString, "31/31/2026");
    EXPECT_FALSE(records[0].dayNumber.has_value());
    EXPECT_FALSE(records[0].date.has_value());
}

// The amount is negated but the fee is kept as read. The net is the negated unflipped net: -(1250
// - 30) = -1220, not -1250 - 30.
TEST(TransactionExtractionTest, InvertedSignLeavesTheFee) {
    ColumnMapping mapping = kMapping;
    mapping.invertAmountSign = true;
    const auto records = extract(tableOf("Date,Amount,Memo,Ref,Fee\n2026-03-02,12.50,x,r,0.30\n"), mapping);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].amountCents, -1250);
    EXPECT_EQ(records[0].feeCents, 30);
    EXPECT_EQ(records[0].netAmountCents, -1220);
}

TEST(TransactionExtractionTest, TableHintsReachTheValueParsers) {
    const auto records = extract(tableOf("Datum;Betrag\n02.03.2026;1.234,56\n04/03/2026;1.234\n"),
                                 {.dateColumn = 0, .amountColumn = 1});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].amountCents, 123456);
    EXPECT_EQ(records[0].dateString, "2026-03-02");
    EXPECT_EQ(records[1].amountCents, 123400);
    EXPECT_EQ(records[1].dateString, "2026-03-04");
}

// The table has columns 0 and 1 only. An amount column past either end, or a mapping with only a
// date column, gives no records. Date and description columns out of range leave empty texts but
// keep the record.
TEST(TransactionExtractionTest, ColumnsOutsideTheTableAreAbsent) {
    const ParsedCSVTable table = tableOf("Date,Amount\n2026-03-02,1\n");
    EXPECT_TRUE(extract(table, {.amountColumn = 2}).empty());
    EXPECT_TRUE(extract(table, {.amountColumn = -1}).empty());
    EXPECT_TRUE(extract(table, {.dateColumn = 0}).empty());
    const auto records = extract(table, {.dateColumn = 7, .amountColumn = 1, .descriptionColumn = -3});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dateString, "");
    EXPECT_EQ(records[0].description, "");
}

// Ids are random, so records are compared without them.
std::vector<TransactionRecord> withoutIds(std::vector<TransactionRecord> records) {
    for (TransactionRecord& record : records) {
        record.id = Uuid();
    }
    return records;
}

// Rows of every kind extraction meets: readable and unreadable amounts, dates
// and fees, words with and without letters beyond ASCII, blank cells.
std::string randomTable(std::size_t rows, uint64_t seed) {
    const std::vector<std::string> amounts = {"12.50", "(7.00)", "n/a", "", "1,234.56", "-0.01", "$3"};
    const std::vector<std::string> dates = {"2026-03-02", " 02/03/2026 ", "31/31/2026", "", "Mar 4, 2026"};
    const std::vector<std::string> words = {"Acme", "PAYOUT", "caf\u00e9", "\u6771\u4eac", "#42", "the", "x"};
    std::mt19937_64 random(seed);
    std::string text = "Date,Amount,Memo,Ref,Fee\n";
    for (std::size_t i = 0; i < rows; ++i) {
        text += dates[random() % dates.size()] + "," + '"' + amounts[random() % amounts.size()] + '"' + ",";
        // Zero to three words per memo, each led by a space.
        for (std::size_t w = random() % 4; w > 0; --w) {
            text += " " + words[random() % words.size()];
        }
        text += ",r-" + std::to_string(random() % 1000) + "," + amounts[random() % amounts.size()] + "\n";
    }
    return text;
}

// A long table is extracted in slices on several threads; the records must be
// those of one loop over all rows, in the same order, whatever the number of threads.
TEST(TransactionExtractionTest, SlicedExtractionGivesTheRecordsOfOneLoop) {
    // 150,000 rows is enough for every thread count below to get several slices.
    const ParsedCSVTable table = tableOf(randomTable(150'000, 7));
    // The reference is one extractRows call over rows [0, size) with an empty stop token, so
    // nothing asks it to stop.
    const auto serial =
        withoutIds(extraction::extractRows(table, SourceSide::sourceA, kMapping, 0, table.rows.size(), {}));
    // Seven threads is a count that the row total need not divide evenly.
    for (std::size_t threads : {1u, 2u, 7u}) {
        WorkPool pool(threads);
        const auto sliced =
            withoutIds(extraction::extractInSlices(table, SourceSide::sourceA, kMapping, {}, pool));
        // EXPECT_TRUE on == reports only the thread count on failure rather than printing both
        // vectors.
        EXPECT_TRUE(sliced == serial) << threads << " threads";
        // The stop is requested before the call, so extraction must throw Cancelled rather than
        // return part of the records.
        std::stop_source stopped;
        stopped.request_stop();
        EXPECT_THROW(
            extraction::extractInSlices(table, SourceSide::sourceA, kMapping, stopped.get_token(), pool),
            Cancelled);
    }
}

// Texts are views of the table's cells and of the extraction's own copies:
// records and their copies must keep them readable after the table is gone.
TEST(TransactionExtractionTest, RecordsKeepTheirTextsWhenTheTableIsGone) {
    std::vector<TransactionRecord> records;
    {
        // The table lives only in this block, so every text the records hold must outlive it.
        const ParsedCSVTable table = tableOf("Date,Amount,Memo,Ref,Fee\n"
                                             "03/02/2026, 12.50 , Coffee Beans ,r-1,0.30\n"
                                             "31/31/2026,1,Tea,r-2,\n");
        records = extract(table, kMapping);
    }
    // The originals are cleared right after copying, so the copies must not depend on them.
    const std::vector<TransactionRecord> copies = records;
    records.clear();
    ASSERT_EQ(copies.size(), 2u);
    // 2026-03-02 is nowhere in the table's cells (the cell says 03/02/2026). It is text that the
    // extraction itself made.
    EXPECT_EQ(copies[0].dateString, "2026-03-02");
    EXPECT_EQ(copies[0].description, "Coffee Beans");
    EXPECT_EQ(copies[0].reference, "r-1");
    EXPECT_EQ(copies[0].normalizedTokens, (std::vector<std::string>{"coffee", "beans"}));
    EXPECT_EQ(copies[1].dateString, "31/31/2026");
    EXPECT_EQ(copies[1].description, "Tea");
}

} // namespace
} // namespace tallyfold
