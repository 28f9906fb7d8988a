#include "Engines/CSV/FallbackDateFormats.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tallyfold {
namespace {

// The screen may only turn away what ICU's readers turn away too.
void expectScreenAgreesWithTheReaders(const std::string& text) {
    if (!mayReadAsFallbackDate(text)) {
        EXPECT_EQ(readWithFallbackForms(text), std::nullopt) << "screened out but readable: [" << text << "]";
    }
    EXPECT_EQ(parseFallbackDayNumber(text), readWithFallbackForms(text)) << "[" << text << "]";
}

TEST(FallbackDateScreenTest, PassesEverythingTheReadersTake) {
    // Odd forms ICU's readers accept: blanks between the digits, exponents with signs, tabs, any letter case.
    const std::vector<std::string> readable = {
        "20260302",      "2026 0302",    " 20260302",    "1E030218",    "19691231",
        "00010101",      "Mar 2, 2026",  "Mar  2, 2026", "2\tMar 2026", "2 march 2026",
        "MARCH 2, 2026", "Mar 02, 0026", "2 Mar 2026",
    };
    for (const std::string& text : readable) {
        EXPECT_TRUE(mayReadAsFallbackDate(text)) << text;
        EXPECT_NE(readWithFallbackForms(text), std::nullopt) << text;
        expectScreenAgreesWithTheReaders(text);
    }
}

TEST(FallbackDateScreenTest, TurnsAwayTextWithoutDigitsOrMonthNames) {
    for (const std::string text : {"n/a", "pending", "31/31/2026", "2026-13-45", "Q3 2025", "12.34.5678 x",
                                   "--", "soon", "2026/02/30 10:00", "#N/A"}) {
        EXPECT_FALSE(mayReadAsFallbackDate(text)) << text;
        expectScreenAgreesWithTheReaders(text);
    }
}

TEST(FallbackDateScreenTest, NonAsciiTextAlwaysReachesTheReaders) {
    for (const std::string text : {"２０２６０３０２", "Mär 2, 2026", "2 Mar 2026\u00a0", "—"}) {
        EXPECT_TRUE(mayReadAsFallbackDate(text)) << text;
        expectScreenAgreesWithTheReaders(text);
    }
}

// Random texts built from digits, punctuation, blanks, letters and pieces of
// dates (month names, exponents, NaN): the screen never hides a readable one.
TEST(FallbackDateScreenTest, AgreesWithTheReadersOnRandomText) {
    const std::string characters = "0123456789+-.,/ :'\t\n;_()#$%&*=?@\"\\!<>MarJnNaIfEeyYDdTtSsPpOoCcBbUuVv";
    const std::vector<std::string> pieces = {"Mar", "March", "mar", "DEC", "Sept", "NaN", "Infinity",
                                             "E",   "2026",  "02",  "1",   " ",    ", ",  "0302"};
    std::mt19937_64 random(13);
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const auto parts = 1 + random() % 8;
        for (std::size_t k = 0; k < parts; ++k) {
            if (random() % 3 == 0) {
                text += pieces[random() % pieces.size()];
            } else {
                text += characters[random() % characters.size()];
            }
        }
        expectScreenAgreesWithTheReaders(text);
    }
}

} // namespace
} // namespace tallyfold
