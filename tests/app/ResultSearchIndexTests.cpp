/*
 * Checks that ResultSearchIndex returns exactly what the plain ResultSearch::filterMatches
 * returns, for every filter tab and a fixed list of queries. This holds before indexing, after a
 * background refresh, after review edits, during and after a change of currency symbol, and after
 * undo. refresh starts indexing the chunks of the result's match list. waitForIdle and covers tell
 * when the given result is fully indexed. findGroup and the lifetime of chunk entries are tested
 * as well.
 */
#include "App/ResultSearch.h"
#include "App/ResultSearchIndex.h"
#include "App/ReviewEdits.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using testing::record;
using testing::waitUntil;

// Enough groups of every kind and shape to fill several chunks of the list,
// with texts that differ in case, script and amount.
ReconciliationResult largeResult() {
    const char* names[] = {"Northwind Labs", "ACME Corp", "Café Lumière", "Globex GmbH \u2014 EUR",
                           "ÉCOLE du Nord"};
    const MatchKind kinds[] = {MatchKind::exactOneToOne, MatchKind::batchedOneToN, MatchKind::fuzzyCandidate,
                               MatchKind::manual};
    ReconciliationResult result;
    // 1500 groups fill more than two chunks. The names cycle every 5 groups and the kinds every 4.
    // Every third A row has 45 as its sixth argument, every fourth has a ch_ reference, and every
    // sixth B row has an empty description. Groups where i % 10 == 1 get a second A row with no
    // date, and every fifth group has two reasons.
    for (int i = 0; i < 1500; ++i) {
        const std::string name = names[i % 5];
        std::vector<TransactionRecord> a{
            record(1000 + i * 37, name + " plan " + std::to_string(i), 20500 + i % 9, 2 + i,
                   SourceSide::sourceA, i % 3 == 0 ? 45 : 0, i % 4 == 0 ? "ch_" + std::to_string(i) : "")};
        std::vector<TransactionRecord> b{record(1000 + i * 37 - (i % 7), i % 6 == 0 ? "" : "PAYOUT " + name,
                                                20501 + i % 9, 3 + i, SourceSide::sourceB)};
        if (i % 10 == 1) {
            a.push_back(record(55, "", std::nullopt, 9000 + i));
        }
        result.matches.push_back(MatchGroup(
            Uuid::random(), kinds[i % 4], MatchStatus::matched, a, b, true, 0.9,
            i % 5 == 0 ? std::vector<std::string>{"Date +1d", "Ref match"} : std::vector<std::string>{}));
    }
    return result;
}

// In this order, so later queries narrow earlier ones the way typing does.
const std::vector<std::string>& queries() {
    // The list covers narrowing, then widening, empty and whitespace queries, case and accent
    // variants, amounts formatted with a symbol or digit grouping, raw digits, reason texts, a
    // query that matches nothing and a query with an embedded NUL. The length-3 constructor keeps
    // the NUL.
    static const std::vector<std::string> all{"l",
                                              "lu",
                                              "lum",
                                              "lumière",
                                              "lum",
                                              "l",
                                              "pla",
                                              "plan 1",
                                              "plan 14",
                                              "plan 1",
                                              "",
                                              "   ",
                                              "north",
                                              "NORTHWIND",
                                              "lumière",
                                              "LUMIÈRE",
                                              "école",
                                              "\u2014 eur",
                                              "plan 14",
                                              "ch_1",
                                              "ch_14",
                                              "ch_148",
                                              "ch_",
                                              "$10.",
                                              "$12.",
                                              "1,164",
                                              "20503",
                                              "date +1d",
                                              "ref",
                                              "payout",
                                              "items \u2192",
                                              "1 a \u2194",
                                              "zzz",
                                              "plan 1ch_", // never across two texts
                                              "\u20AC10.",
                                              std::string("a\0b", 3)};
    return all;
}

std::vector<const MatchGroup*> plain(const ReconciliationResult& result, ResultFilterTab tab,
                                     const std::string& query, const std::string& symbol) {
    // The plain predicate is the reference every index answer is compared with.
    return ResultSearch::filterMatches(result, tab, query, symbol);
}

void expectSameAsPlain(const ResultSearchIndex& index, const ReconciliationResult& result,
                       const std::string& symbol) {
    // Compares every tab with every query, and names the query, tab and symbol on any mismatch.
    for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
        for (const std::string& query : queries()) {
            EXPECT_EQ(index.filterMatches(result, tab, query, symbol), plain(result, tab, query, symbol))
                << "query \"" << query << "\" on tab " << rawValue(tab) << " with " << symbol;
        }
    }
}

class ResultSearchIndexTest : public ::testing::Test {
  protected:
    void refreshAndWait(const ReconciliationResult& shown, const std::string& symbol) {
        index.refresh(&shown, symbol);
        index.waitForIdle();
        // waitForIdle alone is not treated as enough: covers is polled until every chunk of the
        // shown result has entries.
        ASSERT_TRUE(waitUntil([&] { return index.covers(shown); }));
    }

    ReconciliationResult result = largeResult();
    ResultSearchIndex index;
};

TEST_F(ResultSearchIndexTest, AnswersLikeThePlainPredicateBeforeAndAfterIndexing) {
    // More than two chunks means the per-chunk paths are exercised more than once.
    ASSERT_GT(result.matches.chunkCount(), 2u);
    expectSameAsPlain(index, result, "$"); // nothing indexed yet
    refreshAndWait(result, "$");
    expectSameAsPlain(index, result, "$");
    // A symbol other than the indexed one must still give the plain answers.
    expectSameAsPlain(index, result, "\u20AC"); // another symbol than the index's
}

TEST_F(ResultSearchIndexTest, FollowsReviewEditsAndUndo) {
    refreshAndWait(result, "$");
    ReconciliationResult edited = result;
    // The edits change a few chunks: they return group 700 to Unmatched, approve group 10 and add
    // a manual link.
    ReviewEdits::returnToUnmatched(edited, 700);
    ReviewEdits::approve(edited, 10);
    ReviewEdits::linkManually(edited, {record(424242, "Hand made link", 20500)},
                              {record(424242, "HAND", 20500, 9, SourceSide::sourceB)}, true);
    // The edited chunks have no entries yet and are searched plainly.
    EXPECT_FALSE(index.covers(edited));
    expectSameAsPlain(index, edited, "$");
    refreshAndWait(edited, "$");
    expectSameAsPlain(index, edited, "$");
    // The search is case-insensitive, so the query matches only the manual link's "Hand made
    // link".
    EXPECT_EQ(index.filterMatches(edited, ResultFilterTab::allMatches, "hand made", "$").size(), 1u);
    // Back to the snapshot, as undo does.
    refreshAndWait(result, "$");
    expectSameAsPlain(index, result, "$");
}

TEST_F(ResultSearchIndexTest, ANewCurrencySymbolIsIndexedAfresh) {
    refreshAndWait(result, "$");
    index.refresh(&result, "\u00A3");
    // Queries made straight after refresh, while the new symbol is still being indexed, must
    // already match the plain answers.
    expectSameAsPlain(index, result, "\u00A3");
    index.waitForIdle();
    ASSERT_TRUE(waitUntil([&] { return index.covers(result); }));
    expectSameAsPlain(index, result, "\u00A3");
    EXPECT_FALSE(index.filterMatches(result, ResultFilterTab::allMatches, "\u00A310.", "\u00A3").empty());
}

TEST_F(ResultSearchIndexTest, FindsGroupsByIdWithAndWithoutEntries) {
    const Uuid middle = result.matches[777].id;
    // The pointer points into the result's own storage, both before and after indexing.
    EXPECT_EQ(index.findGroup(result, middle), &result.matches[777]);
    refreshAndWait(result, "$");
    EXPECT_EQ(index.findGroup(result, middle), &result.matches[777]);
    EXPECT_EQ(index.findGroup(result, Uuid::random()), nullptr);
}

TEST_F(ResultSearchIndexTest, DropsTheEntriesOfAReplacedResult) {
    refreshAndWait(result, "$");
    const std::weak_ptr<const ResultSearchIndex::GroupChunk> firstChunk = result.matches.chunk(0);
    result = largeResult();
    refreshAndWait(result, "$");
    // Replacing the result drops its share of the old chunk, and the refresh drops the index's
    // share, so nothing keeps the chunk alive.
    EXPECT_TRUE(firstChunk.expired());
}

} // namespace
} // namespace tallyfold
