/*
 * Checks that random ids are distinct version-4 UUIDs in upper-case canonical text, and that
 * fromText parses exactly that shape in either case.
 */
#include "Models/Uuid.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace tallyfold {
namespace {

TEST(UuidTest, RandomIdsAreVersion4InUpperCaseCanonicalText) {
    std::unordered_set<Uuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Uuid id = Uuid::random();
        const std::string text = id.text();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4');
        // Index 14 holds the version digit; index 19 must be 8, 9, A or B.
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
        EXPECT_TRUE(seen.insert(id).second);
    }
}

TEST(UuidTest, TextReadsBackInEitherCaseAndNothingElseReads) {
    const Uuid id = Uuid::random();
    EXPECT_EQ(Uuid::fromText(id.text()), id);
    // Lower-case input is accepted, but text() always answers in upper case.
    EXPECT_EQ(Uuid::fromText("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")->text(),
              "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // Rejected in turn: empty text, text without hyphens, one digit short, a non-hex G, braces,
    // and a hyphen moved by one place.
    for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                            "E621E1F8-C36C-495A-93FC-0C247A3E6E5G", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
                            "E621E1F8-C36C-495A-93FC0-C247A3E6E5F"}) {
        EXPECT_EQ(Uuid::fromText(bad), std::nullopt) << bad;
    }
}

} // namespace
} // namespace tallyfold
