/*
 * Table-driven tests of DirtyCSVParser's static value readers: parseAmountCents with and without
 * the European preference, parseDate with and without day first, and the daysFromCivil and
 * formatDayNumber calendar pair. Each case lists input text and expected result. The helpers run
 * every amount under both settings and label each failure with its input. Dates are also
 * round-tripped over every day from 1970 to 2100, and named months are read from four threads at
 * once.
 */
#include "Engines/CSV/DirtyCSVParser.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace tallyfold {
namespace {

// The largest amount a record can hold, 92233720368547758.07 in money.
constexpr int64_t maxCents = std::numeric_limits<int64_t>::max();

struct AmountCase {
    const char* text;
    // std::nullopt means the text is no amount.
    std::optional<int64_t> cents;         // without the European preference
    std::optional<int64_t> europeanCents; // with it
};

void expectAmounts(const std::vector<AmountCase>& cases) {
    for (const AmountCase& c : cases) {
        EXPECT_EQ(DirtyCSVParser::parseAmountCents(c.text, false), c.cents) << c.text;
        // Each case is run twice, the second time with the European preference on.
        EXPECT_EQ(DirtyCSVParser::parseAmountCents(c.text, true), c.europeanCents) << c.text << " (European)";
    }
}

// Parentheses, a trailing minus and U+2212 each make the value negative. Two minus signs cancel,
// so --5 is 5.00. Two notations at once, as in (5)-, give no amount. 12-34 reads as -1234.00,
// while 1+2 further down is no amount.
TEST(AmountParsingTest, SignNotations) {
    expectAmounts({
        {"(1,234.56)", -123456, -123456},
        {"1,234.56-", -123456, -123456},
        {"\u221212.00", -1200, -1200},
        {"--5", 500, 500},
        {"+7", 700, 700},
        {"( 5 )", -500, -500},
        {"5 -", -500, -500},
        {"(5)-", std::nullopt, std::nullopt},
        {"12-34", -1234 * 100, -1234 * 100},
        {"-0", 0, 0},
        {"+-5", -500, -500},
    });
}

// Currency codes, symbols, letters, apostrophes and plain or no-break spaces are dropped before
// digits are read. 1 234,50 reads as 1234.50 even without the European preference. Indian grouping
// 1,00,000 gives 100000.00, which is 10000000 cents.
TEST(AmountParsingTest, CurrencySymbolsBlanksAndLettersAreDropped) {
    expectAmounts({
        {"USD 12.50", 1250, 1250},
        {"12.50 EUR", 1250, 1250},
        {"$1'234.50", 123450, 123450},
        {"1 234,50", 123450, 123450},
        {"1\u00A0234,50 \u20AC", 123450, 123450},
        {"\u00A312.50", 1250, 1250},
        {"\u00A5500", 50000, 50000},
        {"\u20B91,00,000", 10000000, 10000000},
        {" \t\u00A012.50\r\n", 1250, 1250},
        {"Cafe\u0301 12.50", 1250, 1250},
        {"\u65E5\u672C 12", 1200, 1200},
    });
}

// With both separators, the last one is the decimal point. A single comma followed by three or
// more digits is grouping (1,234 is 1234.00), and one with one or two digits is decimal (12,5 is
// 12.50). A single dot followed by exactly three digits is decimal by default but grouping under
// the European preference: 12.345 is 12.35 or 12345.00. Repeated separators are always grouping.
TEST(AmountParsingTest, DecimalSeparatorChoice) {
    expectAmounts({
        {"1.234,56", 123456, 123456},
        {"1,234.56", 123456, 123456},
        {"1,234", 123400, 123400},
        {"12,5", 1250, 1250},
        {"1,50", 150, 150},
        {"1,2345", 1234500, 1234500},
        {"1,5,0", 15000, 15000},
        {"12.3", 1230, 1230},
        {"12.345", 1235, 1234500},
        {"1.234", 123, 123400},
        {"1.234.567", 123456700, 123456700},
        {"1.2345", 123, 123},
        {"12.", 1200, 1200},
        {".5", 50, 50},
        {",5", 50, 50},
    });
}

// Only the third fraction digit decides rounding: 1.2349 gives 123 cents because the 4 rounds down
// and later digits are ignored. 0.995 carries into the units to give 100, and -0.9951 gives -100.
// Under the European preference 0.005 and 0.995 are grouped whole numbers.
TEST(AmountParsingTest, FractionRoundsHalfUpOnTheThirdDigit) {
    expectAmounts({
        {"0.005", 1, 500},
        {"0.0049", 0, 0},
        {"1.2349", 123, 123},
        {"0.995", 100, 99500},
        {"-0.9951", -100, -100},
        {"2,999", 299900, 299900},
        {"2,995.5", 299550, 299550},
    });
}

// A tab or combining mark between digits breaks the number, though blanks around it are dropped. A
// byte that is not valid UTF-8, a leading byte order mark and a digit outside ASCII also make the
// text no amount.
TEST(AmountParsingTest, TextThatIsNoAmount) {
    expectAmounts({
        {"", std::nullopt, std::nullopt},
        {" \u00A0\n", std::nullopt, std::nullopt},
        {"12#", std::nullopt, std::nullopt},
        {"1+2", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"()", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {",", std::nullopt, std::nullopt},
        {"$", std::nullopt, std::nullopt},
        {"5\t0", std::nullopt, std::nullopt},
        {"1\u03012", std::nullopt, std::nullopt},
        {"12\xFF", std::nullopt, std::nullopt},
        {"\uFEFF12", std::nullopt, std::nullopt},
        {"\u0663", std::nullopt, std::nullopt},
    });
}

// Cents must fit in int64. 9223372036854775807 whole units is 100 times too large, and .075 rounds
// up to one cent past the maximum. The negative limit is -maxCents, so -92233720368547758.08 is
// refused although int64 could hold it. Leading zeros and long fractions do not count against the
// limit.
TEST(AmountParsingTest, ValuesBeyondSixtyFourBitsAreNoAmount) {
    expectAmounts({
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"9223372036854775807", std::nullopt, std::nullopt},
        {"92233720368547759", std::nullopt, std::nullopt},
        {"92233720368547758.08", std::nullopt, std::nullopt},
        {"92233720368547758.075", std::nullopt, std::nullopt},
        {"-92233720368547758.08", std::nullopt, std::nullopt},
        {"92233720368547758.07", maxCents, maxCents},
        {"-92233720368547758.07", -maxCents, -maxCents},
        {"(92,233,720,368,547,758.07)", -maxCents, -maxCents},
        {"00000000000000000000000012.50", 1250, 1250},
        {"0.99999999999999999999999", 100, 100},
    });
}

struct DateCase {
    const char* text;
    bool preferDayFirst;
    // nullptr means the text must give no date.
    const char* day; // nullptr: no date
};

void expectDates(const std::vector<DateCase>& cases) {
    for (const DateCase& c : cases) {
        const auto parsed = DirtyCSVParser::parseDate(c.text, c.preferDayFirst);
        if (c.day == nullptr) {
            // gtest evaluates the streamed message only when the check fails, that is when parsed
            // holds a date, so the dereference shows the unexpected day.
            EXPECT_EQ(parsed, std::nullopt)
                << c.text << " gave " << DirtyCSVParser::formatDayNumber(parsed->dayNumber);
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(DirtyCSVParser::formatDayNumber(parsed->dayNumber), c.day) << c.text;
        // The date value must be exactly dayNumber whole days after the epoch.
        EXPECT_EQ(parsed->date.time_since_epoch(), std::chrono::days{parsed->dayNumber}) << c.text;
    }
}

// yyyy-mm-dd or yyyy/mm/dd in the first ten bytes is read and anything after it is ignored,
// including a time or accented words. Surrounding blanks such as U+00A0 and U+2028 are trimmed
// first. An overflowing day rolls forward: 2026-02-31 is 28 + 3 days, giving 3 March. This form
// accepts only 1970 through 2100.
TEST(DateParsingTest, IsoPrefixReadsTheFirstTenBytes) {
    expectDates({
        {"2026-03-02", false, "2026-03-02"},
        {"2026/03/02", true, "2026-03-02"},
        {"2026-03-02T14:05:00Z", false, "2026-03-02"},
        {"2026-03-02 \u00E9t\u00E9", false, "2026-03-02"},
        {"\u00A02026-03-02\u2028", false, "2026-03-02"},
        {"2026-02-31", false, "2026-03-03"},
        {"2100-12-31", false, "2100-12-31"},
        {"1970-01-01", false, "1970-01-01"},
        {"1969-12-31", false, nullptr},
        {"2101-01-01", false, nullptr},
        {"2026-13-02", false, nullptr},
        {"2026-03/02", false, nullptr},
    });
}

// Dots always mean day first, whatever the flag. A two-digit year 26 becomes 2026, a time after a
// space is ignored, and 31.02 rolls into March. A doubled dot is accepted, but a fourth part or a
// mix of dots and slashes is not.
TEST(DateParsingTest, DottedDatesAreDayFirst) {
    expectDates({
        {"02.03.26 10:15", false, "2026-03-02"},
        {"02.03.2026", false, "2026-03-02"},
        {"2.3.2026", true, "2026-03-02"},
        {"31.02.2026", false, "2026-03-03"},
        {"02..03.2026", false, "2026-03-02"},
        {"02.03.2026.1", false, nullptr},
        {"1.5/3/2026", false, nullptr},
        {"1.03/2/2026", false, nullptr},
    });
}

// The flag decides only when both leading parts are 12 or less. A part above 12 must be the day,
// so 13/03 and 03/13 are both 13 March under either flag. A four-digit first part is always year,
// month, day. Unlike the ISO prefix, slashed dates read 1999.
TEST(DateParsingTest, SlashedAndHyphenatedDayMonthOrder) {
    expectDates({
        {"02/03/2026", true, "2026-03-02"},
        {"02/03/2026", false, "2026-02-03"},
        {"13/03/2026", false, "2026-03-13"},
        {"13/03/2026", true, "2026-03-13"},
        {"03/13/26", true, "2026-03-13"},
        {"03/13/26", false, "2026-03-13"},
        {"2026/3/2", false, "2026-03-02"},
        {"2026-3-2", true, "2026-03-02"},
        {"02-03-2026", true, "2026-03-02"},
        {"3/2/26", false, "2026-03-02"},
        {"12/31/1999 23:59", false, "1999-12-31"},
        {"2026/13/2", false, nullptr},
        {"13/13/2026", false, nullptr},
        {"00/03/2026", false, nullptr},
        {"1/2/3/2026", false, nullptr},
    });
}

// Month names are English, in any case, full or three letters, before or after the day, and eight
// bare digits are yyyymmdd. These forms take years outside 1970 to 2100, such as 1969 and 1500,
// while the ISO prefix 1969-12-31 is refused. An impossible day such as 29 February 2026 is
// refused here rather than rolled, and so is trailing text.
TEST(DateParsingTest, EnglishMonthNamesAndCompactDigits) {
    expectDates({
        {"Mar 2, 2026", false, "2026-03-02"},
        {"March 2, 2026", false, "2026-03-02"},
        {"2 Mar 2026", false, "2026-03-02"},
        {"20260302", false, "2026-03-02"},
        {"MARCH 2, 2026", false, "2026-03-02"},
        {"2 mar 2026", true, "2026-03-02"},
        {"Feb 29, 2024", false, "2024-02-29"},
        {"1 Jan 1969", false, "1969-01-01"},
        {"Mar 2, 1500", false, "1500-03-02"},
        {"Feb 29, 2026", false, nullptr},
        {"20260230", false, nullptr},
        {"Mar 2, 2026 extra", false, nullptr},
        {"Mrz 2, 2026", false, nullptr},
        {"1969-12-31", false, nullptr},
    });
}

// A year alone, a date without a year, a one-digit year, empty text and a combining mark are all
// no date.
TEST(DateParsingTest, ShortTextIsNoDate) {
    expectDates({
        {"2026", false, nullptr},
        {"3/2", false, nullptr},
        {"  3/2/6  ", false, nullptr},
        {"", false, nullptr},
        {"1.2.3\u0301", false, nullptr},
    });
}

// About 47,800 days. ASSERT stops at the first failure so a broken range reports one day, not
// thousands.
TEST(DateParsingTest, EveryDayOfTheIsoRangeRoundTrips) {
    const int64_t first = DirtyCSVParser::daysFromCivil(1970, 1, 1);
    const int64_t last = DirtyCSVParser::daysFromCivil(2100, 12, 31);
    for (int64_t day = first; day <= last; ++day) {
        const std::string text = DirtyCSVParser::formatDayNumber(day);
        const auto parsed = DirtyCSVParser::parseDate(text, false);
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_EQ(parsed->dayNumber, day) << text;
    }
}

// Each thread writes only its own slot of failures, so no counter is shared, and all are joined
// before the check. Alternating inputs exercise both the name-first and day-first month forms.
TEST(DateParsingTest, NamedMonthsReadConcurrently) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (std::size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 200; ++i) {
                const auto parsed = DirtyCSVParser::parseDate(i % 2 ? "March 2, 2026" : "2 Mar 2026", false);
                // 20514 is 2026-03-02, as CalendarTest below confirms.
                failures[t] += parsed && parsed->dayNumber == 20514 ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// Day 0 is 1970-01-01 and earlier days are negative. formatDayNumber prints years beyond four
// digits unpadded and years before 1 with a minus, as in -44-03-15.
TEST(CalendarTest, DayNumbersAndTheirText) {
    EXPECT_EQ(DirtyCSVParser::daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DirtyCSVParser::daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(DirtyCSVParser::daysFromCivil(2026, 3, 2), 20514);
    EXPECT_EQ(DirtyCSVParser::daysFromCivil(1969, 12, 31), -1);
    EXPECT_EQ(DirtyCSVParser::formatDayNumber(-1), "1969-12-31");
    EXPECT_EQ(DirtyCSVParser::formatDayNumber(20514), "2026-03-02");
    EXPECT_EQ(DirtyCSVParser::formatDayNumber(0), "1970-01-01");
    EXPECT_EQ(DirtyCSVParser::formatDayNumber(DirtyCSVParser::daysFromCivil(12026, 11, 9)), "12026-11-09");
    EXPECT_EQ(DirtyCSVParser::formatDayNumber(DirtyCSVParser::daysFromCivil(-44, 3, 15)), "-44-03-15");
}

} // namespace
} // namespace tallyfold
