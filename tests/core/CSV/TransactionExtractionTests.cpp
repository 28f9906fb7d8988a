#include "Engines/CSV/DirtyCSVParser.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

ParsedCSVTable tableOf(std::string_view text) {
    return DirtyCSVParser::shared().parse(text, "t.csv", std::nullopt);
}

std::vector<TransactionRecord> extract(const ParsedCSVTable& table, const ColumnMapping& mapping) {
    return DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceB, mapping);
}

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
    EXPECT_EQ(first.rowIndex, 4);
    EXPECT_EQ(first.side, SourceSide::sourceB);
    EXPECT_EQ(first.dateString, "2026-03-02");
    EXPECT_EQ(first.dayNumber, 20514);
    EXPECT_EQ(first.amountCents, 1250);
    EXPECT_EQ(first.feeCents, 30);
    EXPECT_EQ(first.netAmountCents, 1220);
    EXPECT_EQ(first.description, "Coffee Beans");
    EXPECT_EQ(first.reference, "r-1");
    EXPECT_EQ(first.normalizedTokens, (std::vector<std::string>{"coffee", "beans"}));
    // The n/a row keeps its line number; an unreadable fee is zero.
    EXPECT_EQ(records[1].rowIndex, 6);
    EXPECT_EQ(records[1].amountCents, -700);
    EXPECT_EQ(records[1].feeCents, 0);
    EXPECT_EQ(records[1].dateString, "2026-03-04");
    EXPECT_NE(records[0].id, records[1].id);
}

TEST(TransactionExtractionTest, UnreadableDatesKeepTheirText) {
    const auto records =
        extract(tableOf("Date,Amount\n 31/31/2026 ,1\n"), {.dateColumn = 0, .amountColumn = 1});
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dateString, "31/31/2026");
    EXPECT_FALSE(records[0].dayNumber.has_value());
    EXPECT_FALSE(records[0].date.has_value());
}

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

} // namespace
} // namespace tallyfold
