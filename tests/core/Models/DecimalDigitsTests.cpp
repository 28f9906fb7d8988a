/*
 * Checks decimal::readDigits, which reads a fixed-width run of ASCII digits at a position and
 * returns nullopt on any failure.
 */
#include "Models/DecimalDigits.h"

#include <gtest/gtest.h>
#include <limits>

namespace tallyfold {
namespace {

TEST(DecimalDigitsTest, ReadDigitsReadsExactlyTheGivenDigits) {
    struct Case {
        const char* text;
        std::size_t start;
        std::size_t width;
        std::optional<int64_t> value;
    };
    // Cases that yield nullopt: "2026-03" from 6 with width 2 runs past the end, start 8 is past
    // it, a huge width overruns, and from 3 the "6-" holds a non-digit. A sign or a space is
    // refused, and width 0 reads nothing. The int64 maximum is accepted, but one more overflows.
    const Case cases[] = {
        {"2026-03", 0, 4, 2026},
        {"2026-03", 5, 2, 3},
        {"2026-03", 6, 2, std::nullopt},
        {"2026-03", 8, 1, std::nullopt},
        {"2026-03", 2, std::numeric_limits<std::size_t>::max(), std::nullopt},
        {"2026-03", 3, 2, std::nullopt},
        {"+12", 0, 3, std::nullopt},
        {" 12", 0, 3, std::nullopt},
        {"12", 0, 0, std::nullopt},
        {"9223372036854775807", 0, 19, std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", 0, 19, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimal::readDigits(c.text, c.start, c.width), c.value)
            << c.text << " at " << c.start << " width " << c.width;
    }
}

} // namespace
} // namespace tallyfold
