#include "Engines/CSV/AmountReading.h"
#include "Engines/CSV/DirtyCSVParser.h"

#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>

namespace tallyfold {
namespace {

// The notations the byte reader takes are read by it, not left to the walk.
TEST(AmountReadingTest, ThePlainReaderTakesTheCommonNotations) {
    const struct {
        const char* text;
        int64_t cents;
    } cases[] = {
        {"407.95", 40795},
        {"12", 1200},
        {"-3.5", -350},
        {"0.07", 7},
        {"$770.48", 77048},
        {"$1,155.72", 115572},
        {"-$1,155.7", -115570},
        {"1,234,567.00", 123456700},
        {"999999999999999", 99999999999999900},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csv::readPlainAmountCents(c.text), c.cents) << c.text;
    }
    for (const char* other : {"", "-", "$", ".5", "5.", "1.234", "1,234", "1,5", " 12", "12 ", "(5)", "5-",
                              "$-5", "1.2.3", "1,2.3,4", "1000000000000000"}) {
        EXPECT_EQ(csv::readPlainAmountCents(other), std::nullopt) << other;
    }
}

// Texts built from the characters amounts are made of, so that most come near
// the plain notations: whatever the plain reader takes, it reads as the walk
// over characters does, with and without the European preference.
TEST(AmountReadingTest, ThePlainReaderAgreesWithTheCharacterWalk) {
    std::mt19937_64 random(31);
    const std::string_view pieces[] = {"0", "1", "5", "9", "12", "999",          ",",           ".", "-",
                                       "$", " ", "(", ")", "a",  "\xE2\x82\xAC", "\xE2\x88\x92"};
    int plain = 0;
    for (int round = 0; round < 200'000; ++round) {
        std::string text;
        const auto count = random() % 10;
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        for (const bool european : {false, true}) {
            ASSERT_EQ(DirtyCSVParser::parseAmountCents(text, european), csv::readAmountCents(text, european))
                << text << (european ? " (European)" : "");
        }
        plain += csv::readPlainAmountCents(text) ? 1 : 0;
    }
    EXPECT_GT(plain, 1000);
}

} // namespace
} // namespace tallyfold
