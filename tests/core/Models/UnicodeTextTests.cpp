#include "Models/UnicodeText.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

TEST(UnicodeTextTest, TrimRemovesUnicodeWhiteSpaceButNotTheByteOrderMark) {
    EXPECT_EQ(unicode::trimWhitespace(" \t\r\n x y \n"), "x y");
    EXPECT_EQ(unicode::trimWhitespace("\u00A0\u2028 12.50\u3000"), "12.50");
    EXPECT_EQ(unicode::trimWhitespace("\uFEFFx"), "\uFEFFx");
    EXPECT_EQ(unicode::trimWhitespace(" \u00A0 "), "");
}

TEST(UnicodeTextTest, CaselessComparisonFoldsCaseAndCanonicalForms) {
    EXPECT_TRUE(unicode::equalsIgnoringCase("PO-8841", "po-8841"));
    EXPECT_TRUE(unicode::equalsIgnoringCase("CAF\u00C9", "cafe\u0301"));
    EXPECT_TRUE(unicode::equalsIgnoringCase("STRASSE", "stra\u00DFe"));
    EXPECT_FALSE(unicode::equalsIgnoringCase("po_8841", "po-8841"));
    EXPECT_TRUE(unicode::containsIgnoringCase("INV-1042-A", "inv-1042"));
    EXPECT_FALSE(unicode::containsIgnoringCase("inv", "INV-1042"));
}

TEST(UnicodeTextTest, GraphemesKeepClustersTogether) {
    EXPECT_EQ(unicode::graphemes("a\r\nb").size(), 3u);
    EXPECT_EQ(unicode::graphemes("cafe\u0301").size(), 4u);
    EXPECT_EQ(unicode::graphemes("\U0001F1E9\U0001F1EA!").size(), 2u);
    EXPECT_TRUE(unicode::graphemes("").empty());
}

TEST(UnicodeTextTest, LowerCaseAndNormalisation) {
    EXPECT_EQ(unicode::toLower("ACME \u00C9T\u00C9"), "acme \u00E9t\u00E9");
    EXPECT_EQ(unicode::toNFC("cafe\u0301"), "caf\u00E9");
    EXPECT_EQ(unicode::toNFC("plain"), "plain");
}

} // namespace
} // namespace tallyfold
