/*
 * Checks the toast texts shown after a reconciliation and after loading a file. Run time and match
 * rate are rounded without the locale, while the loaded row count uses the default locale's digit
 * grouping.
 */
#include "App/ToastTexts.h"
#include "TestDoubles.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::pairGroup;
using testing::record;

// A result with `matchedRows` rows inside groups out of `totalRows`, split evenly.
ReconciliationResult resultWith(int64_t matchedPairs, int64_t rowsA, int64_t rowsB, double durationMs) {
    ReconciliationResult result;
    for (int64_t i = 0; i < matchedPairs; ++i) {
        // Each pair puts one A and one B row into a group, so matched rows are twice the pair
        // count. For 11 pairs over 14 + 12 rows, that is 22/26.
        result.matches.push_back(pairGroup(record(1), record(1, "", {}, 2, SourceSide::sourceB)));
    }
    result.sourceARowCount = rowsA;
    result.sourceBRowCount = rowsB;
    result.durationMs = durationMs;
    return result;
}

TEST(ToastTextsTest, RunTimeAndMatchRateAreRoundedWithoutTheLocale) {
    struct Case {
        int64_t pairs, rowsA, rowsB;
        double durationMs;
        const char* expected;
    };
    // 29 pairs give 58 of 400 rows, exactly 14.5%. 3 pairs over 40 rows give 6/40, a flat 15%.
    const Case cases[] = {
        {11, 14, 12, 37.6, "Reconciled in 38 ms \u00B7 85% matched"}, // 84.6…
        {0, 4, 4, 0.4, "Reconciled in 0 ms \u00B7 0% matched"},
        {0, 0, 0, 12.0, "Reconciled in 12 ms \u00B7 0% matched"}, // empty tables: divisor 1
        {1, 8, 8, 2.5, "Reconciled in 2 ms \u00B7 13% matched"},  // 12.5 rounds up; 2.5 to even as %.0f does
        {29, 200, 200, 3.5, "Reconciled in 4 ms \u00B7 15% matched"}, // 14.5 exactly, not 14.4999…
        {3, 20, 20, 1234567.0, "Reconciled in 1234567 ms \u00B7 15% matched"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToastTexts::reconciled(resultWith(c.pairs, c.rowsA, c.rowsB, c.durationMs)), c.expected);
    }
}

TEST(ToastTextsTest, LoadedRowCountUsesTheLocaleGrouping) {
    // The current default locale is saved and restored at the end. EXPECT failures do not stop the
    // test, so the restore still runs.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ParsedCSVTable table;
    table.fileName = "payouts.csv";
    table.encodingName = "UTF-8";
    table.headers = {"a"};
    std::vector<std::vector<std::string>> cells(1248, std::vector<std::string>{"x"});
    table.rows = CSVRows::fromCells(cells, 1);
    EXPECT_EQ(ToastTexts::loaded(table), "Loaded 1,248 rows from payouts.csv (UTF-8)");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ToastTexts::loaded(table), "Loaded 1.248 rows from payouts.csv (UTF-8)");
    QLocale::setDefault(previous);
}

} // namespace
} // namespace tallyfold
