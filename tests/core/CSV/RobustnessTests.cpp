/*
 * Drives the whole parser through the shared instance with hostile or extreme input and with
 * cancellation. outcomeOf turns each parse into either a row count or an error case name, so the
 * tests compare short strings. The cancellation tests use a stop token that fires at a chosen
 * checkpoint and count how many checkpoints a parse or an extraction passes.
 */
#include "Engines/CSV/DirtyCSVError.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Models/Cancellation.h"
#include "support/StopAtCheckpoint.h"

#include <functional>
#include <gtest/gtest.h>

namespace tallyfold {
namespace {

// Either a table or a DirtyCSVError; anything else fails the test.
std::string outcomeOf(std::string_view bytes) {
    try {
        // Only DirtyCSVError is caught; any other exception escapes and fails the test.
        const ParsedCSVTable table = DirtyCSVParser::shared().parse(bytes, "bad.csv", std::nullopt);
        return "table of " + std::to_string(table.rowCount()) + " rows";
    } catch (const DirtyCSVError& error) {
        return std::string(error.caseName());
    }
}

TEST(RobustnessTest, HostileBytesEndInATableOrAParserError) {
    const std::string png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61",
                          33);
    // A PNG header must give some table; only the prefix is checked, because the row count is not
    // pinned here.
    EXPECT_EQ(outcomeOf(png).rfind("table of ", 0), 0u);
    // 4096 zero bytes parse without error and give no rows.
    EXPECT_EQ(outcomeOf(std::string(4096, '\0')), "table of 0 rows");
    EXPECT_EQ(outcomeOf("\xEF\xBB\xBF"), "emptyFile");
    EXPECT_EQ(outcomeOf(""), "emptyFile");

    // A lone quote at the start makes the whole file one cell.
    std::string loneQuote = "\"";
    for (int i = 0; i < 200000; ++i) {
        loneQuote += "2026-03-02,12.50,Coffee\n";
    }
    EXPECT_EQ(outcomeOf(loneQuote), "table of 0 rows");
    // A header line above one 8 MiB cell (8 << 20 = 8,388,608 bytes) still gives exactly one row.
    EXPECT_EQ(outcomeOf("a\n" + std::string(8 << 20, 'x')), "table of 1 rows");
}

TEST(RobustnessTest, ShortRowsUnderAWideHeaderStoreNoPadding) {
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        text += "h,";
    }
    text += "h\n";
    for (int i = 0; i < 20000; ++i) {
        text += "1\n";
    }
    // The header has 100,001 names: 100,000 "h," pieces plus the final "h".
    const ParsedCSVTable table = DirtyCSVParser::shared().parse(text, "wide.csv", std::nullopt);
    ASSERT_EQ(table.rowCount(), 20000u);
    // Each data row holds one cell in the text, yet it reads as the full header width with the
    // missing cells empty.
    EXPECT_EQ(table.rows[19999].size(), 100001u);
    EXPECT_EQ(table.rows[19999][0], "1");
    EXPECT_EQ(table.rows[19999][100000], "");
}

TEST(RobustnessTest, CancelledBeforeStartingNothingIsReturned) {
    std::stop_source source;
    source.request_stop();
    // This parse gets no token, so it succeeds and gives the extraction below a table to work on.
    const ParsedCSVTable table =
        DirtyCSVParser::shared().parse("Date,Amount\n2026-03-02,1\n", "t.csv", std::nullopt);
    EXPECT_THROW(DirtyCSVParser::shared().parse("Date,Amount\n2026-03-02,1\n", "t.csv", std::nullopt,
                                                std::nullopt, source.get_token()),
                 Cancelled);
    // Extraction checks its token as well, so a stop requested before the call throws Cancelled.
    EXPECT_THROW(DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceA, {.amountColumn = 1},
                                                              source.get_token()),
                 Cancelled);
}

// A header and 10,000 rows: the parse checks after decoding, inside the
// tokeniser at rows 4096 and 8192, and after tokenising; extraction checks at
// rows 0, 4096 and 8192. A stop at any one of them ends the work.
TEST(RobustnessTest, EveryCheckpointOfParsingAndExtractingStopsTheWork) {
    std::string text = "Date,Amount,Memo\n";
    for (int i = 0; i < 10'000; ++i) {
        text += "2026-03-02,12.50,Coffee\n";
    }
    const ParsedCSVTable table = DirtyCSVParser::shared().parse(text, "t.csv", std::nullopt);
    struct Case {
        const char* work;
        std::function<void(std::stop_token)> run;
        std::size_t checkpoints;
    };
    const Case cases[] = {
        {"parse",
         [&](std::stop_token stop) {
             DirtyCSVParser::shared().parse(text, "t.csv", std::nullopt, std::nullopt, std::move(stop));
         },
         4},
        {"extract",
         [&](std::stop_token stop) {
             DirtyCSVParser::shared().extractTransactions(table, SourceSide::sourceA, {.amountColumn = 1},
                                                          std::move(stop));
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        {
            // A checkpoint of 0 never stops, so this run only counts the checkpoints the work
            // passes.
            testing::StopAtCheckpoint never(0);
            c.run(never.token());
            EXPECT_EQ(never.checkpoints(), c.checkpoints);
        }
        for (std::size_t n = 1; n <= c.checkpoints; ++n) {
            testing::StopAtCheckpoint stop(n);
            EXPECT_THROW(c.run(stop.token()), Cancelled) << n;
            // Stopping at checkpoint n leaves the count at n, so no later checkpoint is reached
            // once a stop fires.
            EXPECT_EQ(stop.checkpoints(), n);
        }
    }
}

} // namespace
} // namespace tallyfold
