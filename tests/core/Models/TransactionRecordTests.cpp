/*
 * Checks how a TransactionRecord derives its values: the net amount from an amount and a fee, and
 * the lower-cased tokens from description text, whether tokenize is called directly or run by the
 * constructor into normalizedTokens. testing::record builds a record from an amount, a fee and,
 * optionally, a description. The last test shows that a record owns its texts, so its copies do
 * not depend on the original.
 */
#include "Models/TransactionRecord.h"
#include "RecordBuilders.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace tallyfold {
namespace {

struct NetCase {
    int64_t amount;
    int64_t fee;
    int64_t net;
};

TEST(TransactionRecordTest, NetMovesTheAmountTowardZeroByTheFeesMagnitude) {
    // The fee's magnitude is subtracted from a non-negative amount and added to a negative one, so
    // the fee's sign never matters. For example, 100 with a fee of 300 gives 100 - 300 = -200, and
    // -100 with a fee of -300 gives -100 + 300 = 200. A zero amount counts as non-negative (0 with
    // a fee of 30 gives -30). With a zero amount, the most negative fee must come back unchanged.
    const NetCase cases[] = {
        NetCase{-5000, 250, -4750},
        NetCase{5000, -250, 4750},
        NetCase{0, 30, -30},
        NetCase{100, 300, -200},
        NetCase{1234, 0, 1234},
        NetCase{-100, -300, 200},
        NetCase{0, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()}};
    for (const NetCase& c : cases) {
        // Streams the inputs so that a failing row can be told apart.
        EXPECT_EQ(testing::record(c.amount, c.fee).netAmountCents, c.net) << c.amount << " " << c.fee;
    }
}

struct TokenCase {
    std::string text;
    std::vector<std::string> tokens;
};

TEST(TransactionRecordTest, TokenizeKeepsLowerCasedLetterAndNumberRunsThatAreNotStopWords) {
    // Stop words such as corp, inc, from, payment, the, usd and wire vanish, and so do
    // one-character runs (a, 1, x, the A of #A-1). Characters like # and dashes only split runs,
    // and repeated words stay in input order.
    const TokenCase cases[] = {
        TokenCase{"ACME Corp. payout #4471 - ACME", {"acme", "4471", "acme"}},
        TokenCase{"Payment from ACME Inc", {"acme"}}, TokenCase{"Order #A-1", {"order"}},
        TokenCase{"Café 42 café", {"café", "42", "café"}},
        TokenCase{"Acme Works \u2014 Starter Plan", {"acme", "works", "starter", "plan"}},
        // Decomposed é: the combining mark stays inside the word.
        TokenCase{"Cafe\u0301 bar", {"cafe\u0301", "bar"}},
        TokenCase{"ÜBERWEISUNG Müller GmbH", {"überweisung", "müller", "gmbh"}},
        TokenCase{"東京 x 株式会社", {"東京", "株式会社"}}, TokenCase{"", {}}, TokenCase{"THE USD wire", {}},
        TokenCase{"a b c 1 2", {}}};
    for (const TokenCase& c : cases) {
        EXPECT_EQ(TransactionRecord::tokenize(c.text), c.tokens) << c.text;
    }
}

// ASCII text takes a path of its own; a lone é (a letter, too short to be a
// token) sends the same text through ICU's path, which stays the reference.
TEST(TransactionRecordTest, AsciiTokensAgreeWithTheGeneralPathOnRandomText) {
    const std::vector<std::string> pieces = {
        "The", "PAYOUT", "usd", "Card", "transfer", "Acme", "ab",  "x",       "2026", "7",    " ",
        "  ",  ",",      "-",   "#",    "'",        "\t",   "Zz9", "payment", "LLC",  "Ltd.", "o'neil"};
    std::mt19937_64 random(5);
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        // Up to eleven pieces, so an empty text is among the inputs.
        const auto count = random() % 12;
        for (std::size_t k = 0; k < count; ++k) {
            text += pieces[random() % pieces.size()];
        }
        // The appended é adds no token, so any difference between the two calls comes from the
        // ASCII path alone.
        EXPECT_EQ(TransactionRecord::tokenize(text), TransactionRecord::tokenize(text + " \u00e9")) << text;
    }
}

TEST(TransactionRecordTest, ConstructorDerivesTokensFromTheDescription) {
    const TransactionRecord r = testing::record(100, 0, {}, "Helios Analytics #1042");
    EXPECT_EQ(r.normalizedTokens, (std::vector<std::string>{"helios", "analytics", "1042"}));
}

// A record built from strings stores its texts itself; copies share them and
// outlive the original, and equal values compare equal wherever they are stored.
TEST(TransactionRecordTest, CopiesKeepTheTextsAndCompareByValue) {
    std::optional<TransactionRecord> original =
        TransactionRecord(Uuid::random(), 7, SourceSide::sourceB, std::nullopt, "31/31/2026", std::nullopt,
                          100, 0, std::string("Payout for ACME Corp, March"), std::string("po_1042"));
    const TransactionRecord copy = *original;
    const TransactionRecord twin(original->id, 7, SourceSide::sourceB, std::nullopt, "31/31/2026",
                                 std::nullopt, 100, 0, "Payout for ACME Corp, March", "po_1042");
    // Destroying the original first proves that the copy's texts do not depend on it.
    original.reset();
    EXPECT_EQ(copy.dateString, "31/31/2026");
    EXPECT_EQ(copy.description, "Payout for ACME Corp, March");
    EXPECT_EQ(copy.reference, "po_1042");
    // Payout, for and corp are stop words here.
    EXPECT_EQ(copy.normalizedTokens, (std::vector<std::string>{"acme", "march"}));
    EXPECT_TRUE(copy == twin);
}

} // namespace
} // namespace tallyfold
