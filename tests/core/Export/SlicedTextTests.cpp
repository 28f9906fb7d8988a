/*
 * Checks that appendInSlices, which builds the text for a list on a WorkPool, gives exactly the
 * text a plain loop gives. It also checks that a long unmatched sheet keeps its rows in list
 * order, with the totals row right after them.
 */
#include "Engines/Export/SheetBuilders.h"
#include "Engines/Export/SlicedText.h"
#include "ExportFixtures.h"

#include <gmock/gmock.h>

namespace tallyfold::export_detail {
namespace {

// Long lists are built on several threads; the text must be the one a single
// loop writes, whatever the thread timing and the number of threads.
TEST(SlicedTextTest, LongListsGiveTheSameTextAsOneLoop) {
    // Thread counts of 1, 2 and 7 with item counts from 0 to 200,001, including each side of
    // 65,536, must all match the sequential text after the existing head.
    for (std::size_t threads : {1u, 2u, 7u}) {
        WorkPool pool(threads);
        for (std::size_t count : {0u, 1u, 65535u, 65536u, 200001u}) {
            std::string expected = "head|";
            for (std::size_t i = 0; i < count; ++i) {
                expected += std::to_string(i) + ",";
            }
            std::string sliced = "head|";
            appendInSlices(pool, sliced, count, 8,
                           [](std::string& part, std::size_t i) { part += std::to_string(i) + ","; });
            EXPECT_EQ(sliced, expected) << threads << " threads, " << count << " items";
        }
    }
}

TEST(SlicedTextTest, SheetRowsOfALongListFollowTheListWithoutGaps) {
    std::vector<TransactionRecord> unmatchedA;
    for (int64_t i = 0; i < 70'000; ++i) {
        unmatchedA.push_back(testing::exportRecord(SourceSide::sourceA, 1000 + i, "2026-01-01", i, 0, ""));
    }
    const std::string sheet = buildUnmatchedSheet(RecordList(unmatchedA), RecordList(), "A", "B");
    std::size_t pos = 0;
    // Row r holds record r - 2, whose row index is 1000 + r - 2 = 998 + r; each search starts
    // where the last one matched, so a row out of order fails.
    for (int64_t row = 2; row <= 70'001; ++row) {
        const std::string cell =
            "<c r=\"C" + std::to_string(row) + "\" s=\"6\"><v>" + std::to_string(998 + row) + "</v>";
        pos = sheet.find(cell, pos);
        ASSERT_NE(pos, std::string::npos) << row;
    }
    // The totals row follows in row 70,002, after the last record.
    EXPECT_NE(
        sheet.find("<row r=\"70002\"><c r=\"A70002\" s=\"4\" t=\"inlineStr\"><is><t>UNMATCHED TOTALS", pos),
        std::string::npos);
}

} // namespace
} // namespace tallyfold::export_detail
