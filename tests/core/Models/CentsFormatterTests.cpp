/*
 * Checks that CentsFormatter turns integer cents into display text. format places the sign before
 * the symbol, groups thousands and adds a plus only for positive amounts when asked. formatDecimal
 * gives plain signed text with two decimals.
 */
#include "Models/CentsFormatter.h"

#include <gtest/gtest.h>
#include <limits>

namespace tallyfold {
namespace {

TEST(CentsFormatterTest, FormatGroupsThousandsAndSignsAsAsked) {
    struct Case {
        int64_t cents;
        const char* symbol;
        bool plus;
        const char* text;
    };
    // Zero gets no plus even when one is asked for. The int64 minimum must format fully, and its
    // magnitude cannot be negated within int64.
    const Case cases[] = {
        {-123456, "$", false, "-$1,234.56"},
        {5, "$", true, "+$0.05"},
        {0, "$", true, "$0.00"},
        {0, "$", false, "$0.00"},
        {-5, "\u20AC", false, "-\u20AC0.05"},
        {100000000, "$", false, "$1,000,000.00"},
        {99999, "$", false, "$999.99"},
        {100000, "$", false, "$1,000.00"},
        {std::numeric_limits<int64_t>::min(), "$", false, "-$92,233,720,368,547,758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentsFormatter::format(c.cents, c.symbol, c.plus), c.text) << c.cents;
    }
}

TEST(CentsFormatterTest, FormatDecimalIsPlainText) {
    EXPECT_EQ(CentsFormatter::formatDecimal(-123456), "-1234.56");
    EXPECT_EQ(CentsFormatter::formatDecimal(7), "0.07");
    EXPECT_EQ(CentsFormatter::formatDecimal(0), "0.00");
    // formatDecimal has no grouping or symbol, but it handles the same int64 minimum.
    EXPECT_EQ(CentsFormatter::formatDecimal(std::numeric_limits<int64_t>::min()), "-92233720368547758.08");
}

} // namespace
} // namespace tallyfold
