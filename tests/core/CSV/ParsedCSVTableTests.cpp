/*
 * Checks the table model's derived values and the parser error type: delimiter display names, row
 * counts, whole-table equality, and each error case's name and message. Each check builds a fresh
 * default table or error, so no state carries from one case to the next.
 */
#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/ParsedCSVTable.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

TEST(ParsedCSVTableTest, DelimiterDisplayNames) {
    const struct {
        const char* delimiter;
        const char* name;
    } cases[] = {{",", "Comma (,)"},
                 {";", "Semicolon (;)"},
                 {"\t", "Tab (\\t)"},
                 {"|", "Pipe (|)"},
                 {"\xE2\x80\xA2", "\xE2\x80\xA2"}};
    // The last case shows that a delimiter with no built-in name is displayed as its own text.
    for (const auto& c : cases) {
        ParsedCSVTable table;
        table.delimiter = c.delimiter;
        EXPECT_EQ(table.delimiterDisplayName(), c.name) << c.delimiter;
    }
    // The tab's name is 8 characters: "Tab (" is 5, a backslash and a t are 2, and ")" is 1, so
    // the escape shows as two visible characters rather than a real tab.
    ParsedCSVTable tab;
    tab.delimiter = "\t";
    EXPECT_EQ(tab.delimiterDisplayName().size(), 8u);
}

TEST(ParsedCSVTableTest, RowCountAndEqualityCoverTheRows) {
    ParsedCSVTable a;
    a.headers = {"Date", "Amount"};
    a.rows = CSVRows::fromCells({{"2026-03-02", "1.00"}, {"2026-03-03", "2.00"}}, 2);
    EXPECT_EQ(a.rowCount(), 2u);
    ParsedCSVTable b = a;
    EXPECT_EQ(a, b);
    // Changing one cell of one row makes the tables unequal, so equality compares cell contents,
    // not just headers or row counts.
    b.rows = CSVRows::fromCells({{"2026-03-02", "1.00"}, {"2026-03-03", "2.01"}}, 2);
    EXPECT_NE(a, b);
}

TEST(DirtyCSVErrorTest, MessagesAndCaseNames) {
    const struct {
        DirtyCSVError::Case errorCase;
        const char* name;
        const char* message;
    } cases[] = {
        {DirtyCSVError::Case::emptyFile, "emptyFile", "The selected file is empty."},
        {DirtyCSVError::Case::unreadableEncoding, "unreadableEncoding",
         "Could not decode the file as UTF-8, UTF-16, or Windows-1252."},
        {DirtyCSVError::Case::noHeaderFound, "noHeaderFound",
         "No tabular header row could be detected in this file."},
    };
    for (const auto& c : cases) {
        const DirtyCSVError error(c.errorCase);
        EXPECT_EQ(error.caseName(), c.name);
        EXPECT_EQ(error.errorDescription(), c.message);
        // what() returns the same text as errorDescription, so a caller catching std::exception
        // still gets the user-facing message.
        EXPECT_STREQ(error.what(), c.message);
        // Errors built from the same case compare equal; different cases compare unequal.
        EXPECT_EQ(error, DirtyCSVError(c.errorCase));
    }
    EXPECT_NE(DirtyCSVError(DirtyCSVError::Case::emptyFile),
              DirtyCSVError(DirtyCSVError::Case::noHeaderFound));
}

} // namespace
} // namespace tallyfold
