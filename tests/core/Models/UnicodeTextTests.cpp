/*
 * Checks the unicode helpers: trimming, caseless comparison and containment, grapheme splitting,
 * lower-casing and NFC normalisation. Includes mostly-ASCII texts whose results must equal the
 * general paths'.
 */
#include "Models/UnicodeText.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

TEST(UnicodeTextTest, TrimRemovesUnicodeWhiteSpaceButNotTheByteOrderMark) {
    // Any Unicode white space counts, such as no-break space, line separator and ideographic
    // space, but U+FEFF is kept, and a text of nothing but white space trims to empty.
    EXPECT_EQ(unicode::trimWhitespace(" \t\r\n x y \n"), "x y");
    EXPECT_EQ(unicode::trimWhitespace("\u00A0\u2028 12.50\u3000"), "12.50");
    EXPECT_EQ(unicode::trimWhitespace("\uFEFFx"), "\uFEFFx");
    EXPECT_EQ(unicode::trimWhitespace(" \u00A0 "), "");
}

TEST(UnicodeTextTest, CaselessComparisonFoldsCaseAndCanonicalForms) {
    EXPECT_TRUE(unicode::equalsIgnoringCase("PO-8841", "po-8841"));
    // Comparison folds case fully and compares canonical forms: precomposed É equals e plus a
    // combining accent, and ß equals SS.
    EXPECT_TRUE(unicode::equalsIgnoringCase("CAF\u00C9", "cafe\u0301"));
    EXPECT_TRUE(unicode::equalsIgnoringCase("STRASSE", "stra\u00DFe"));
    EXPECT_FALSE(unicode::equalsIgnoringCase("po_8841", "po-8841"));
    EXPECT_TRUE(unicode::containsIgnoringCase("INV-1042-A", "inv-1042"));
    // The second argument is the text looked for, so a needle longer than the haystack never
    // matches.
    EXPECT_FALSE(unicode::containsIgnoringCase("inv", "INV-1042"));
}

TEST(UnicodeTextTest, GraphemesKeepClustersTogether) {
    // CR LF forms one cluster, so a, CR LF and b give 3.
    EXPECT_EQ(unicode::graphemes("a\r\nb").size(), 3u);
    EXPECT_EQ(unicode::graphemes("cafe\u0301").size(), 4u);
    // Two regional indicators join into one flag cluster, and the ! makes 2.
    EXPECT_EQ(unicode::graphemes("\U0001F1E9\U0001F1EA!").size(), 2u);
    EXPECT_TRUE(unicode::graphemes("").empty());
}

// Texts that are ASCII but for dashes, bullets and the like take the fast
// paths; the answers must be the same as ICU's.
TEST(UnicodeTextTest, MostlyAsciiTextsGiveTheSameAnswersAsTheGeneralPaths) {
    // a, dash, b, bullet and CR LF give five clusters.
    EXPECT_EQ(unicode::graphemes("a\u2014b\u2022\r\n").size(), 5u);
    EXPECT_EQ(unicode::graphemes("e\u0301\u2014").size(), 2u);
    EXPECT_EQ(unicode::toLower("ACME \u2014 PLAN"), "acme \u2014 plan");
    EXPECT_EQ(unicode::toLower("\u00C0B\u2014C"), "\u00E0b\u2014c");
    EXPECT_EQ(unicode::toNFC("x\u2014y"), "x\u2014y");
    EXPECT_EQ(unicode::toNFC("\u2014e\u0301"), "\u2014\u00E9");
    EXPECT_TRUE(unicode::equalsIgnoringCase("PO\u2014A", "po\u2014a"));
    EXPECT_TRUE(unicode::equalsIgnoringCase("\u2014STRASSE", "\u2014stra\u00DFe"));
}

TEST(UnicodeTextTest, LowerCaseAndNormalisation) {
    EXPECT_EQ(unicode::toLower("ACME \u00C9T\u00C9"), "acme \u00E9t\u00E9");
    EXPECT_EQ(unicode::toNFC("cafe\u0301"), "caf\u00E9");
    EXPECT_EQ(unicode::toNFC("plain"), "plain");
}

} // namespace
} // namespace tallyfold
