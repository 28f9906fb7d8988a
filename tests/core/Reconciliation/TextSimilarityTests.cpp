#include "Engines/Reconciliation/TextSimilarity.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using Tokens = std::vector<std::string>;

TEST(TokenJaccard, ComparesTokenSets) {
    struct Case {
        Tokens a;
        Tokens b;
        double expected;
    };
    const Case cases[] = {
        {{"acme"}, {}, 0},
        {{}, {}, 0},
        {{"acme", "acme", "corp"}, {"acme", "corp"}, 1},
        {{"acme", "corp"}, {"acme", "labs"}, 1.0 / 3},
        {{"a1", "b2"}, {"c3"}, 0},
        {{"stripe", "payout", "acme"}, {"payout", "acme", "stripe", "corp"}, 0.75},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(reconciliation::tokenJaccard(c.a, c.b), c.expected);
        EXPECT_DOUBLE_EQ(reconciliation::tokenJaccard(c.b, c.a), c.expected);
    }
}

TEST(JaroWinkler, MatchesKnownValues) {
    struct Case {
        std::string a;
        std::string b;
        double expected;
    };
    const std::string long64(64, 'x');
    const Case cases[] = {
        {"", "", 0},
        {"abc", "", 0},
        {"same text", "same text", 1},
        {"a", "b", 0},
        // Window 0: each character may only match in its own position.
        {"ab", "ba", 0},
        {"martha", "marhta", 0.9611111111111111},
        {"dixon", "dicksonx", 0.8133333333333333},
        {"dwayne", "duane", 0.84},
        {"abcd", "abcx", 0.88333333333333333},
        // Only the first 64 characters count.
        {long64 + "tail one", long64 + "another tail", 1},
        {std::string(100, 'q'), std::string(100, 'q'), 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(reconciliation::jaroWinkler(c.a, c.b), c.expected, 1e-12) << c.a << " / " << c.b;
    }
}

TEST(JaroWinkler, ComparesUserPerceivedCharactersByCanonicalEquivalence) {
    // "é" precomposed and as e + combining acute are one and the same character.
    EXPECT_EQ(reconciliation::jaroWinkler("caf\u00e9", "cafe\u0301"), 1);
    // One differing character out of four, whatever its byte length.
    const double ascii = reconciliation::jaroWinkler("abcd", "abcx");
    EXPECT_DOUBLE_EQ(reconciliation::jaroWinkler("abc\u00e9", "abcx"), ascii);
    EXPECT_DOUBLE_EQ(reconciliation::jaroWinkler("abce\u0301", "abcx"), ascii);
    // A flag is one character made of two code points.
    EXPECT_DOUBLE_EQ(reconciliation::jaroWinkler("abc\U0001F1E9\U0001F1EA", "abcx"), ascii);
    // The 64-character limit counts characters, not bytes.
    std::string accented;
    for (int i = 0; i < 64; ++i) {
        accented += "e\u0301";
    }
    EXPECT_EQ(reconciliation::jaroWinkler(accented + "a", accented + "b"), 1);
}

TEST(JaroWinkler, CarriageReturnAndLineFeedAreOneCharacter) {
    EXPECT_DOUBLE_EQ(reconciliation::jaroWinkler("abc\r\n", "abcx"),
                     reconciliation::jaroWinkler("abcd", "abcx"));
}

// Texts that take every path of the comparison: empty, ASCII with and without
// carriage returns, precomposed and combining accents, characters of several
// code points, one too long to pack, and more than 64 characters.
const std::vector<std::string> variedTexts = {
    "",
    "a",
    "acme corp",
    "acme corp ",
    "ACME corp",
    "abc\r\n",
    "abc\rd",
    "abcd",
    "caf\u00e9 z\u00fcrich",
    "cafe\u0301 zu\u0308rich",
    "acme works \u2014 starter plan",
    "acme works - starter plan",
    "abc\U0001F1E9\U0001F1EA",
    "abc\U0001F468\u200D\U0001F469\u200D\U0001F467",
    "\xff\xfe broken bytes",
    std::string(70, 'x') + "tail",
    std::string(64, 'x') + "other",
    [] {
        std::string accented;
        for (int i = 0; i < 66; ++i) {
            accented += "e\u0301";
        }
        return accented;
    }(),
};

TEST(JaroWinkler, PreparedTextsGiveTheSameValues) {
    for (const std::string& a : variedTexts) {
        for (const std::string& b : variedTexts) {
            const double prepared = reconciliation::jaroWinkler(reconciliation::ComparableCharacters::of(a),
                                                                reconciliation::ComparableCharacters::of(b));
            EXPECT_EQ(prepared, reconciliation::jaroWinkler(a, b)) << a << " / " << b;
        }
    }
}

TEST(TokenJaccard, TokenSetsGiveTheSameValues) {
    const std::vector<Tokens> lists = {
        {}, {"acme"}, {"acme", "acme", "corp"}, {"corp", "acme"}, {"acme", "labs", "corp", "labs"}, {"zeta"},
    };
    for (const Tokens& a : lists) {
        for (const Tokens& b : lists) {
            EXPECT_EQ(
                reconciliation::tokenSetJaccard(reconciliation::tokenSet(a), reconciliation::tokenSet(b)),
                reconciliation::tokenJaccard(a, b));
        }
    }
}

} // namespace
} // namespace tallyfold
