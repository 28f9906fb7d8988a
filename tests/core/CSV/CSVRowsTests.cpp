/*
 * Tests for CSVRows, a table with a fixed width. fromCells pads short rows with empty cells and
 * cuts long ones to that width. Rows iterate as string views, and equality compares the width and
 * the resulting cells. Copies keep their cells readable after the original is destroyed. The
 * Builder gathers cells for a pending row, which can then be checked for blankness, discarded or
 * committed before finish yields the table.
 */
#include "Engines/CSV/CSVRows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyfold {
namespace {

// Copies each string_view cell into an owned string, so that a whole table can be compared with
// one vector equality, and walks the table through its row and cell iterators.
std::vector<std::vector<std::string>> cellsOf(const CSVRows& rows) {
    std::vector<std::vector<std::string>> out;
    for (const CSVRows::Row row : rows) {
        std::vector<std::string> cells;
        for (const std::string_view cell : row) {
            cells.emplace_back(cell);
        }
        out.push_back(std::move(cells));
    }
    return out;
}

TEST(CSVRowsTest, RowsArePaddedAndCutToTheWidth) {
    // {"d"} gains two empty cells, the four-cell row loses "h", and {} becomes three empty cells
    // that still count as a row, which makes four rows.
    const CSVRows rows = CSVRows::fromCells({{"a", "b", "c"}, {"d"}, {"e", "f", "g", "h"}, {}}, 3);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.width(), 3u);
    const std::vector<std::vector<std::string>> expected{
        {"a", "b", "c"}, {"d", "", ""}, {"e", "f", "g"}, {"", "", ""}};
    EXPECT_EQ(cellsOf(rows), expected);
    EXPECT_EQ(rows[1].size(), 3u);
    EXPECT_EQ(rows[1][2], "");
}

TEST(CSVRowsTest, EqualityComparesCellsNotHowTheyWereGiven) {
    const CSVRows padded = CSVRows::fromCells({{"a", "", ""}, {"", "x", ""}}, 3);
    EXPECT_EQ(padded, CSVRows::fromCells({{"a"}, {"", "x"}}, 3));
    EXPECT_EQ(padded, CSVRows::fromCells({{"a", "", "", "cut"}, {"", "x"}}, 3));
    EXPECT_NE(padded, CSVRows::fromCells({{"a"}, {"x"}}, 3));
    // The given cells are the same, but width 4 pads each row with a fourth empty cell, so the
    // tables differ.
    EXPECT_NE(padded, CSVRows::fromCells({{"a"}, {"", "x"}}, 4));
    EXPECT_NE(padded, CSVRows::fromCells({{"a"}}, 3));
    EXPECT_EQ(CSVRows(), CSVRows());
}

TEST(CSVRowsTest, CopiesShareTheCellsAndOutliveTheOriginal) {
    CSVRows copy;
    {
        const CSVRows original = CSVRows::fromCells({{"Acme \xE2\x80\x94 Pro", "12.50"}}, 2);
        // The assignment happens inside the scope, so the reads below go through the copy after
        // the original is gone.
        copy = original;
    }
    EXPECT_EQ(copy[0][0], "Acme \xE2\x80\x94 Pro");
    EXPECT_EQ(copy[0][1], "12.50");
}

TEST(CSVRowsTest, EmptyCellsInsideARowKeepTheirPlace) {
    const CSVRows rows = CSVRows::fromCells({{"", "b", "", "d", ""}}, 5);
    const std::vector<std::vector<std::string>> expected{{"", "b", "", "d", ""}};
    EXPECT_EQ(cellsOf(rows), expected);
}

// Cells of 70,000 bytes are longer than 64 KiB. The rows after them must still read back whole and
// in place.
TEST(CSVRowsTest, RowsLongerThan64KiBReadBackWhole) {
    const std::string longCell(70'000, 'x');
    const std::vector<std::vector<std::string>> cells{
        {"a", "b"}, {longCell, "after"}, {"c", longCell}, {"d"}};
    const CSVRows rows = CSVRows::fromCells(cells, 2);
    const std::vector<std::vector<std::string>> expected{
        {"a", "b"}, {longCell, "after"}, {"c", longCell}, {"d", ""}};
    EXPECT_EQ(cellsOf(rows), expected);
}

TEST(CSVRowsTest, BuilderDropsRowsOnRequestAndTellsBlankRows) {
    CSVRows::Builder builder(2, 16);
    // A space and a UTF-8 no-break space both count as blank, so the pending row is reported
    // blank.
    for (const char* cell : {" ", "\xC2\xA0"}) {
        builder.append(cell, std::char_traits<char>::length(cell));
        builder.endCell();
    }
    EXPECT_TRUE(builder.pendingRowIsBlank());
    // Dropping the blank row means only the later {"x"} row reaches finish.
    builder.discardRow();
    builder.append("x", 1);
    builder.endCell();
    EXPECT_FALSE(builder.pendingRowIsBlank());
    EXPECT_EQ(builder.pendingCell(0), "x");
    builder.commitRow();
    // The committed row holds one cell, which width 2 pads with one empty cell.
    EXPECT_EQ(std::move(builder).finish(), CSVRows::fromCells({{"x"}}, 2));
}

} // namespace
} // namespace tallyfold
