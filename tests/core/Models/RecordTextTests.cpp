/*
 * Checks the record-text types. RecordTextStore hands out copies that stay valid as it grows,
 * RecordTokens splits NUL-terminated tokens, and RecordText compares by content.
 */
#include "Models/RecordText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyfold {
namespace {

// Copies fill one block after another; a copy that no longer fits starts a
// new block and never moves the ones before it.
TEST(RecordTextStoreTest, CopiesStayPutAsTheStoreGrows) {
    RecordTextStore store(nullptr, 16);
    std::vector<std::string> texts;
    std::vector<std::string_view> copies;
    for (int i = 0; i < 200; ++i) {
        // Lengths cycle from 0 to 36 and letters cycle through the alphabet, so copies of many
        // sizes, including empty ones, are made.
        texts.push_back(std::string(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26)));
        copies.push_back(store.copy(texts.back()));
    }
    // Every view is checked only after all 200 copies, which proves later growth did not move or
    // overwrite earlier copies.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(copies[i], texts[i]) << i;
    }
}

struct TokensCase {
    std::string joined;
    std::vector<std::string> tokens;
};

TEST(RecordTokensTest, JoinedTokensReadBackInOrder) {
    // Each token ends in a NUL byte, so the lengths are given explicitly. An empty string has no
    // tokens, repeats are kept, and multibyte UTF-8 passes through byte for byte.
    const TokensCase cases[] = {
        {"", {}},
        {std::string("acme\0", 5), {"acme"}},
        {std::string("acme\0works\0acme\0", 16), {"acme", "works", "acme"}},
        {std::string("caf\xC3\xA9\0"
                     "42\0",
                     9),
         {"caf\xC3\xA9", "42"}},
    };
    for (const TokensCase& c : cases) {
        const RecordTokens tokens(c.joined);
        EXPECT_EQ(tokens.strings(), c.tokens);
        EXPECT_EQ(tokens.size(), c.tokens.size());
        EXPECT_EQ(tokens.empty(), c.tokens.empty());
        EXPECT_TRUE(tokens == c.tokens);
    }
}

TEST(RecordTextTest, ComparesByTheBytesItViews) {
    const std::string a = "Coffee";
    const std::string b = "Coffee beans";
    // A six-byte view into a longer string equals "Coffee", so equality looks at content, not at
    // where the bytes live.
    EXPECT_EQ(RecordText(a), RecordText(std::string_view(b).substr(0, 6)));
    EXPECT_FALSE(RecordText(a) == RecordText(b));
    EXPECT_EQ(RecordText(a), "Coffee");
    EXPECT_TRUE(RecordText().empty());
    EXPECT_EQ(RecordText(), "");
    EXPECT_EQ(RecordText(b).str(), b);
}

} // namespace
} // namespace tallyfold
